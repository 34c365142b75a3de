// 2-opt and Or-opt on a path (SalesmanPath.h): every change keeps the path
// along given edges and makes it strictly shorter, so each ends.
#include "SalesmanPath.h"

#include <algorithm>

namespace {

using TPath = std::vector<std::uint16_t>;

// step[k]: the weight of the path's k-th edge, path[k] to path[k + 1].
std::vector<int> StepWeights(const TGivenEdges& edges, const TPath& path)
{
    std::vector<int> step(path.size() - 1);
    for (std::size_t k = 0; k + 1 < path.size(); ++k)
        step[k] = edges.At(path[k], path[k + 1]);
    return step;
}

// One pass of 2-opt; true when it shortened the path. Reversing
// path[a + 1 .. j] trades the edge before the stretch (none when a is -1)
// and the one after it (none at the path's end) for two new ones.
bool TwoOptPass(const TGivenEdges& edges, TPath& path)
{
    const auto n = static_cast<std::ptrdiff_t>(path.size());
    std::vector<int> step = StepWeights(edges, path);
    bool shortened = false;
    for (std::ptrdiff_t a = -1; a + 2 < n; ++a) {
        for (std::ptrdiff_t j = a + 2; j < n; ++j) {
            if (a < 0 && j == n - 1)
                continue;
            int delta = 0;
            if (a >= 0) {
                const std::uint8_t w = edges.At(path[a], path[j]);
                if (w == NoEdge)
                    continue;
                delta += w - step[a];
            }
            if (j + 1 < n) {
                const std::uint8_t w = edges.At(path[a + 1], path[j + 1]);
                if (w == NoEdge)
                    continue;
                delta += w - step[j];
            }
            if (delta >= 0)
                continue;
            std::reverse(path.begin() + (a + 1), path.begin() + (j + 1));
            step = StepWeights(edges, path);
            shortened = true;
        }
    }
    return shortened;
}

// The weight of u-v, a missing end (None) weighing 0; false when both ends
// are there and no edge joins them.
constexpr int None = -1;
bool Joined(const TGivenEdges& edges, int u, int v, int& weight)
{
    if (u == None || v == None) {
        weight = 0;
        return true;
    }
    const std::uint8_t w = edges.At(static_cast<std::uint16_t>(u), static_cast<std::uint16_t>(v));
    weight = w;
    return w != NoEdge;
}

// Moves path[i .. i + length - 1] to the best place where it shortens the
// path (reversed if that is better); true when it moved.
bool MoveStretch(const TGivenEdges& edges, TPath& path, std::size_t i, std::size_t length)
{
    const std::size_t n = path.size();
    const int before = i > 0 ? path[i - 1] : None;
    const int after = i + length < n ? path[i + length] : None;
    int in = 0, out = 0, closed = 0;
    Joined(edges, before, path[i], in);
    Joined(edges, path[i + length - 1], after, out);
    if (!Joined(edges, before, after, closed))
        return false;
    const int saved = in + out - closed;
    TPath rest(path.begin(), path.begin() + i);
    rest.insert(rest.end(), path.begin() + i + length, path.end());
    const TPath stretch(path.begin() + i, path.begin() + i + length);
    for (std::size_t gap = 0; gap <= rest.size(); ++gap) {
        if (gap == i)
            continue;
        const int a = gap > 0 ? rest[gap - 1] : None;
        const int b = gap < rest.size() ? rest[gap] : None;
        int opened = 0;
        Joined(edges, a, b, opened);
        for (const bool reversed : {false, true}) {
            const int first = reversed ? stretch.back() : stretch.front();
            const int last = reversed ? stretch.front() : stretch.back();
            int to = 0, from = 0;
            if (!Joined(edges, a, first, to) || !Joined(edges, last, b, from) || to + from - opened >= saved)
                continue;
            TPath moved(rest.begin(), rest.begin() + gap);
            if (reversed)
                moved.insert(moved.end(), stretch.rbegin(), stretch.rend());
            else
                moved.insert(moved.end(), stretch.begin(), stretch.end());
            moved.insert(moved.end(), rest.begin() + gap, rest.end());
            path = std::move(moved);
            return true;
        }
    }
    return false;
}

} // namespace

std::uint64_t TwoOpt(const TGivenEdges& edges, TPath& path)
{
    if (path.size() >= 3) {
        while (TwoOptPass(edges, path)) {
        }
    }
    return PathLength(edges, path).value_or(0);
}

std::uint64_t OrOpt(const TGivenEdges& edges, TPath& path)
{
    bool moved = true;
    while (moved) {
        moved = false;
        for (std::size_t length = 1; length <= 3; ++length) {
            for (std::size_t i = 0; i + length <= path.size() && length < path.size(); ++i)
                moved = MoveStretch(edges, path, i, length) || moved;
        }
    }
    return PathLength(edges, path).value_or(0);
}
