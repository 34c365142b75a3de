// The greedy walk from vertex 0 and its total.
#include "Graf.h"

#include <algorithm>
#include <cstring>

// 32 bits never wrap: a walked edge weighs at most 254, a walk has 999 steps.
std::uint32_t WalkLength;

namespace {

constexpr std::uint16_t WalkSteps = VertexLimit - 1;

void StopWalk(TWalk& walk, WalkStop why, std::uint16_t step, std::uint16_t vertex, std::uint16_t candidate = 0)
{
    walk.Stop = why;
    walk.StopStep = step;
    walk.StopVertex = vertex;
    walk.StopCandidate = candidate;
}

// The first absent neighbour in the order in which the query-by-query walk
// asks for weights on a row of degree >= 2: its first comparison evaluates
// candidate 2 (the left operand) before candidate 1; after that, each
// candidate j >= 3 is asked first, and the best so far has been asked
// already. 0 when every neighbour is present.
std::uint16_t FirstAbsentCandidate(const TGraph& graph, const std::array<std::uint8_t, VertexLimit>& row)
{
    unsigned index = 0;
    std::uint16_t first = 0;
    for (std::uint16_t c = 1; c < VertexLimit; ++c) {
        if (row[c] == NoEdge)
            continue;
        ++index;
        if (index == 1) {
            first = c;
        } else if (index == 2) {
            if (!graph.Present[c])
                return c;
            if (!graph.Present[first])
                return first;
        } else if (!graph.Present[c]) {
            return c;
        }
    }
    return 0;
}

} // namespace

// Walks `graph` greedily from vertex 0 for 999 steps along the lightest edge
// left in Weights (ties to the smallest vertex number, loops included, column
// 0 never), erasing each walked edge in both directions, and sets WalkLength
// to the sum of the walked weights, taken from OrigWeights. Stops, with
// Failed set, at the first step where a walk asking Degree, NeighbourAt and
// EdgeWeight query by query would ask a failing query. Finds each step's
// edge in one pass over the current row.
TWalk GreedyWalk(TGraph& graph)
{
    TWalk walk{};
    const bool allPresent = std::all_of(graph.Present.begin() + 1, graph.Present.end(), [](bool p) { return p; });
    std::uint16_t v = 0;
    while (walk.Steps < WalkSteps) {
        const auto step = static_cast<std::uint16_t>(walk.Steps + 1);
        // v is 0 or a column of a row, so always below VertexLimit.
        if (!graph.Present[v]) {
            StopWalk(walk, WalkStop::AbsentVertex, step, v);
            break;
        }
        const auto& row = graph.Weights[v];
        // One look at every cell: how many edges, and the lightest weight
        // (NoEdge is larger than every weight, so it never wins).
        unsigned degree = 0;
        std::uint8_t lightest = NoEdge;
        // Columns 1..7 one by one, then 8..999 (992 cells, a whole number of
        // vector widths, so the compiler vectorises the loop).
        for (std::size_t c = 1; c < 8; ++c) {
            degree += row[c] != NoEdge;
            lightest = std::min(lightest, row[c]);
        }
        for (std::size_t c = 8; c < VertexLimit; ++c) {
            const std::uint8_t w = row[c];
            degree += w != NoEdge;
            lightest = std::min(lightest, w);
        }
        if (degree == 0) {
            StopWalk(walk, WalkStop::DeadEnd, step, v);
            break;
        }
        // A lone neighbour is taken without its weight being asked, so its
        // presence only matters at the next step.
        if (degree >= 2 && !allPresent) {
            if (const std::uint16_t absent = FirstAbsentCandidate(graph, row)) {
                StopWalk(walk, WalkStop::AbsentCandidate, step, v, absent);
                break;
            }
        }
        // Ties go to the smallest column: the first cell holding the lightest weight.
        const auto* cell = static_cast<const std::uint8_t*>(std::memchr(row.data() + 1, lightest, VertexLimit - 1));
        const auto c = static_cast<std::uint16_t>(cell - row.data());
        // The walked edge is erased in both directions.
        walk.Path[++walk.Steps] = c;
        graph.Weights[v][c] = NoEdge;
        graph.Weights[c][v] = NoEdge;
        v = c;
    }
    if (walk.Stop != WalkStop::None)
        graph.Failed = true;
    std::uint32_t length = 0;
    for (std::size_t k = 0; k < walk.Steps; ++k)
        length += graph.OrigWeights[walk.Path[k]][walk.Path[k + 1]];
    WalkLength = length;
    return walk;
}
