#include "SpanningForest.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The cost of joining a vertex to the trees grown so far: the lightest cell
// from a tree vertex (0..254), or NoEdge when there is none yet or the
// vertex is out of play (in a tree already, or absent). `blocked` is NoEdge
// for the vertices out of play and 0 for the others, so that one min() per
// cell lowers every cost without a branch: a cell of a vertex out of play
// reads as NoEdge, and NoEdge lowers nothing.
using TCosts = std::array<std::uint8_t, VertexLimit>;

// The first cells, a whole number of vector widths, so that the compilers
// turn the loop over them into vector instructions; the last 8 one by one.
constexpr std::size_t VectorCells = VertexLimit - VertexLimit % 16;

// Lowers the costs by the cells of `row` and returns the lowest cost.
std::uint8_t Lower(TCosts& cost, const TCosts& blocked, const std::array<std::uint8_t, VertexLimit>& row)
{
    std::uint8_t lowest = NoEdge;
    for (std::size_t v = 0; v < VectorCells; ++v) {
        const std::uint8_t c = std::min(cost[v], static_cast<std::uint8_t>(row[v] | blocked[v]));
        cost[v] = c;
        lowest = std::min(lowest, c);
    }
    for (std::size_t v = VectorCells; v < VertexLimit; ++v) {
        const std::uint8_t c = std::min(cost[v], static_cast<std::uint8_t>(row[v] | blocked[v]));
        cost[v] = c;
        lowest = std::min(lowest, c);
    }
    return lowest;
}

std::size_t FirstAt(const TCosts& values, std::uint8_t value)
{
    return static_cast<std::size_t>(static_cast<const std::uint8_t*>(std::memchr(values.data(), value, values.size()))
                                    - values.data());
}

} // namespace

// The minimal spanning forest of the graph the walk sees: the present
// vertices, joined by the cells of OrigWeights below NoEdge, row 0 and
// column 0 as they stand, loops left out. OrigWeights is taken as the
// loader leaves it, the same in both directions. Prim's algorithm, O(V^2):
// about a million cell reads for the full graph.
TSpanningForest PrimSpanningForest(const TGraph& graph)
{
    TSpanningForest forest;
    TCosts cost;
    TCosts blocked;
    cost.fill(NoEdge);
    std::uint16_t left = 0;
    for (std::size_t v = 0; v < VertexLimit; ++v) {
        blocked[v] = graph.Present[v] ? 0 : NoEdge;
        left = static_cast<std::uint16_t>(left + graph.Present[v]);
    }
    // Each round takes the vertex cheapest to join; when no vertex in play
    // has a cell from the trees, the first one in play starts a new tree.
    std::uint8_t lowest = NoEdge;
    for (; left > 0; --left) {
        std::size_t next = 0;
        if (lowest == NoEdge) {
            next = FirstAt(blocked, 0);
            ++forest.Components;
        } else {
            next = FirstAt(cost, lowest);
            forest.Weight += lowest;
        }
        // Out of play before its row lowers the costs, so its loop lowers nothing.
        cost[next] = blocked[next] = NoEdge;
        lowest = Lower(cost, blocked, graph.OrigWeights[next]);
    }
    return forest;
}
