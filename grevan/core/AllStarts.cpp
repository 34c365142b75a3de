// The walk from every start vertex (GreedyLesson.h).
#include "GreedyLesson.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t WalkSteps = VertexLimit - 1;

// Every row's edges in the order the walk prefers them: by weight, then by
// column (a counting sort over the weights keeps the columns in order).
// Column 0 is left out, as the walk never takes it; loops stay in.
struct TSortedRows {
    std::array<std::uint32_t, VertexLimit + 1> Begin{};
    std::vector<std::uint16_t> Column;
};

TSortedRows SortRows(const TGraph& graph)
{
    TSortedRows rows;
    std::size_t total = 0;
    for (std::size_t v = 0; v < VertexLimit; ++v) {
        rows.Begin[v] = static_cast<std::uint32_t>(total);
        for (std::size_t c = 1; c < VertexLimit; ++c)
            total += graph.OrigWeights[v][c] != NoEdge;
    }
    rows.Begin[VertexLimit] = static_cast<std::uint32_t>(total);
    rows.Column.resize(total);
    for (std::size_t v = 0; v < VertexLimit; ++v) {
        const auto& row = graph.OrigWeights[v];
        std::array<std::uint32_t, NoEdge + 1> place{};
        for (std::size_t c = 1; c < VertexLimit; ++c)
            ++place[row[c]];
        std::uint32_t at = rows.Begin[v];
        for (std::size_t w = 0; w < NoEdge; ++w)
            at += std::exchange(place[w], at);
        for (std::size_t c = 1; c < VertexLimit; ++c) {
            if (row[c] != NoEdge)
                rows.Column[place[row[c]]++] = static_cast<std::uint16_t>(c);
        }
    }
    return rows;
}

// The edges one walk erased, a bit per cell (128 kB, so it stays in the
// cache), cleared edge by edge after the walk instead of as a whole.
class TErased {
public:
    TErased() : m_bits(VertexLimit * Words, 0) {}
    bool Has(std::uint16_t u, std::uint16_t v) const { return (m_bits[u * Words + v / 64] >> (v % 64)) & 1U; }
    void Flip(std::uint16_t u, std::uint16_t v)
    {
        m_bits[u * Words + v / 64] ^= std::uint64_t{1} << (v % 64);
        if (u != v)
            m_bits[v * Words + u / 64] ^= std::uint64_t{1} << (u % 64);
    }

private:
    static constexpr std::size_t Words = (VertexLimit + 63) / 64;
    std::vector<std::uint64_t> m_bits;
};

struct TWalker {
    TWalker(const TGraph& graph, const TSortedRows& rows) : Graph(graph), Rows(rows) {}

    const TGraph& Graph;
    const TSortedRows& Rows;
    std::array<bool, VertexLimit> AbsentNeighbour{}; // the row lists an absent vertex
    TErased Erased;
    std::array<std::uint32_t, VertexLimit> Next{};
    std::array<std::uint16_t, VertexLimit> Path{};

    // Where GreedyWalk's queries would ask about an absent neighbour: at
    // least two edges left, one of them to an absent vertex.
    bool AsksAbsent(std::uint16_t v, std::uint32_t from) const
    {
        unsigned left = 0;
        bool absent = false;
        for (std::uint32_t p = from; p < Rows.Begin[v + 1]; ++p) {
            const std::uint16_t c = Rows.Column[p];
            if (!Erased.Has(v, c)) {
                ++left;
                absent = absent || !Graph.Present[c];
            }
        }
        return left >= 2 && absent;
    }

    // One walk from `start`: its total and steps; the erased bits are
    // cleared again before it returns.
    std::pair<std::uint32_t, std::uint16_t> Walk(std::uint16_t start)
    {
        std::copy(Rows.Begin.begin(), Rows.Begin.end() - 1, Next.begin());
        std::uint32_t length = 0;
        std::uint16_t steps = 0;
        std::uint16_t v = start;
        Path[0] = start;
        while (steps < WalkSteps && Graph.Present[v]) {
            std::uint32_t p = Next[v];
            const std::uint32_t end = Rows.Begin[v + 1];
            while (p < end && Erased.Has(v, Rows.Column[p]))
                ++p;
            Next[v] = p;
            if (p == end || (AbsentNeighbour[v] && AsksAbsent(v, p)))
                break;
            const std::uint16_t c = Rows.Column[p];
            Erased.Flip(v, c);
            length += Graph.OrigWeights[v][c];
            Path[++steps] = c;
            v = c;
        }
        for (std::uint16_t i = 0; i < steps; ++i)
            Erased.Flip(Path[i], Path[i + 1]);
        return {length, steps};
    }
};

} // namespace

// The walk from every present start vertex, by GreedyWalk's rules: the
// lightest edge left at the current vertex, ties to the smallest column,
// column 0 never a candidate, walked edges erased both ways; a walk stops at
// a dead end, at an absent vertex, and where GreedyWalk's queries would ask
// about an absent neighbour. From start 0 it gives GreedyWalk's path and
// WalkLength. Each vertex's edges are sorted once by (weight, column), so a
// step takes the first edge of its list not yet erased.
TAllStarts WalkFromEveryStart(const TGraph& graph, const std::atomic<bool>& stop)
{
    const TSortedRows rows = SortRows(graph);
    TWalker walker{graph, rows};
    for (std::uint16_t v = 0; v < VertexLimit; ++v) {
        for (std::uint32_t p = rows.Begin[v]; p < rows.Begin[v + 1]; ++p)
            walker.AbsentNeighbour[v] = walker.AbsentNeighbour[v] || !graph.Present[rows.Column[p]];
    }
    TAllStarts all;
    all.Length.assign(VertexLimit, 0);
    all.Steps.assign(VertexLimit, 0);
    for (std::uint16_t s = 0; s < VertexLimit; ++s) {
        if (!graph.Present[s])
            continue;
        ThrowIfStopped(stop);
        ++all.Starts;
        const auto [length, steps] = walker.Walk(s);
        all.Length[s] = length;
        all.Steps[s] = steps;
        if (steps < WalkSteps)
            continue;
        if (all.Completed == 0 || length < all.Shortest) {
            all.Shortest = length;
            all.BestStart = s;
        }
        all.Longest = std::max<std::uint64_t>(all.Longest, length);
        all.Sum += length;
        ++all.Completed;
    }
    return all;
}
