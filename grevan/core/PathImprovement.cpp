// 2-opt and Or-opt on a path (PathImprovement.h): every change keeps the path
// along given edges and makes it strictly shorter, so each ends.
#include "PathImprovement.h"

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
bool TwoOptPass(const TGivenEdges& edges, TPath& path, const std::atomic<bool>& stop)
{
    const auto n = static_cast<std::ptrdiff_t>(path.size());
    std::vector<int> step = StepWeights(edges, path);
    bool shortened = false;
    for (std::ptrdiff_t a = -1; a + 2 < n; ++a) {
        ThrowIfStopped(stop);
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
// path (reversed if that is better); true when it moved. The places are the
// gaps of the path without the stretch, read through the index map `Rest`
// so that nothing is copied until a move is taken.
bool MoveStretch(const TGivenEdges& edges, TPath& path, std::size_t i, std::size_t length, std::vector<int>& step)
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
    const auto Rest = [&](std::size_t t) -> int { return path[t < i ? t : t + length]; };
    const std::size_t restSize = n - length;
    for (std::size_t gap = 0; gap <= restSize; ++gap) {
        if (gap == i)
            continue;
        const int a = gap > 0 ? Rest(gap - 1) : None;
        const int b = gap < restSize ? Rest(gap) : None;
        // Apart from the stretch's own place, two neighbours in the rest are
        // neighbours in the path: the edge between them is one of its steps.
        const std::size_t at = gap - 1 < i ? gap - 1 : gap - 1 + length;
        const int opened = a == None || b == None ? 0 : step[at];
        for (const bool reversed : {false, true}) {
            const int first = reversed ? path[i + length - 1] : path[i];
            const int last = reversed ? path[i] : path[i + length - 1];
            int to = 0, from = 0;
            // The weights are symmetric; first's and last's rows stay in the cache.
            if (!Joined(edges, first, a, to) || !Joined(edges, last, b, from) || to + from - opened >= saved)
                continue;
            const TPath stretch(path.begin() + i, path.begin() + i + length);
            TPath moved;
            moved.reserve(n);
            for (std::size_t t = 0; t < gap; ++t)
                moved.push_back(static_cast<std::uint16_t>(Rest(t)));
            if (reversed)
                moved.insert(moved.end(), stretch.rbegin(), stretch.rend());
            else
                moved.insert(moved.end(), stretch.begin(), stretch.end());
            for (std::size_t t = gap; t < restSize; ++t)
                moved.push_back(static_cast<std::uint16_t>(Rest(t)));
            path = std::move(moved);
            step = StepWeights(edges, path);
            return true;
        }
    }
    return false;
}

} // namespace

// Betters `path` (every vertex of edges once, along given edges) in place
// by 2-opt: reversing a stretch, the path's two ends included, where the two
// new edges exist and weigh less than the old ones. Returns the new length.
std::uint64_t TwoOpt(const TGivenEdges& edges, TPath& path, const std::atomic<bool>& stop)
{
    if (path.size() >= 3) {
        while (TwoOptPass(edges, path, stop)) {
        }
    }
    return PathLength(edges, path).value_or(0);
}

// Betters `path` in place by Or-opt: moving a stretch of 1 to 3 vertices,
// either way round, to another place or to an end, where every new edge
// exists and the length drops. Returns the new length.
std::uint64_t OrOpt(const TGivenEdges& edges, TPath& path, const std::atomic<bool>& stop)
{
    if (path.size() < 2)
        return PathLength(edges, path).value_or(0);
    std::vector<int> step = StepWeights(edges, path);
    bool moved = true;
    while (moved) {
        moved = false;
        for (std::size_t length = 1; length <= 3; ++length) {
            for (std::size_t i = 0; i + length <= path.size() && length < path.size(); ++i) {
                ThrowIfStopped(stop);
                moved = MoveStretch(edges, path, i, length, step) || moved;
            }
        }
    }
    return PathLength(edges, path).value_or(0);
}
