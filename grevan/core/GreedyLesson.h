#pragma once
// The lesson beside the walk: what the walk did (vertices, loops, returns,
// edges a minimal spanning tree could hold), Prim's rule edge by edge, and
// the walk from every start. All on the graph as loaded (OrigWeights), so it
// can run after GreedyWalk has erased its edges. Plain C++; totals are
// 64-bit, so nothing wraps.

#include "Graf.h"

#include <cstdint>
#include <vector>

// What one walk did, told from its path.
struct TWalkStats {
    std::uint16_t Present = 0;    // present vertices of the graph
    std::uint16_t Reached = 0;    // distinct vertices on the path, the start included
    std::uint16_t Loops = 0;      // steps along a loop (the path stays where it is)
    std::uint16_t Returns = 0;    // other steps onto a vertex the path had reached before
    std::uint16_t InSomeTree = 0; // steps along an edge that some minimal spanning tree holds
    std::uint64_t Length = 0;     // the walked weights added up, from OrigWeights
    std::uint16_t Steps = 0;      // the walk's steps (999 for a full walk)
};

// The statistics of `walk` on `graph`. An edge lies in some minimal spanning
// tree (or forest) exactly when no path of strictly lighter edges joins its
// ends; the edges are those the tree sees (SpanningForest.h): present ends,
// cells below NoEdge, loops left out.
TWalkStats WalkStatistics(const TGraph& graph, const TWalk& walk);

// One edge Prim's rule adds: from a vertex reached before to a new one.
struct TPrimStep {
    std::uint16_t From = 0;
    std::uint16_t To = 0;
    std::uint8_t Weight = 0;
    bool operator==(const TPrimStep&) const = default;
};

// Prim's rule on the graph the tree sees: from vertex 0 (or the smallest
// present vertex when 0 is absent), at every step the lightest edge from any
// reached vertex to a new one (ties: the new vertex with the smallest
// number); when none is left, the smallest unreached present vertex starts
// the next tree. The steps in order; their weights add up to
// PrimSpanningForest's weight.
std::vector<TPrimStep> PrimSteps(const TGraph& graph);

// The walk by GreedyWalk's rules from every present vertex.
struct TAllStarts {
    std::uint16_t Starts = 0;    // present vertices, each one start
    std::uint16_t Completed = 0; // starts whose walk made all 999 steps
    std::uint64_t Shortest = 0;  // over the completed walks; 0 when none completed
    std::uint64_t Longest = 0;
    std::uint64_t Sum = 0;             // of the completed walks' totals
    std::uint16_t BestStart = 0;       // the start of the shortest completed walk (smallest among ties)
    std::vector<std::uint32_t> Length; // [v]: the total from start v (steps made so far when it stopped)
    std::vector<std::uint16_t> Steps;  // [v]: steps made from v; 0 for an absent v
};

// The walk from every present start vertex, by GreedyWalk's rules: the
// lightest edge left at the current vertex, ties to the smallest column,
// column 0 never a candidate, walked edges erased both ways; a walk stops at
// a dead end, at an absent vertex, and where GreedyWalk's queries would ask
// about an absent neighbour. From start 0 it gives GreedyWalk's path and
// WalkLength. Each vertex's edges are sorted once by (weight, column), so a
// step takes the first edge of its list not yet erased.
TAllStarts WalkFromEveryStart(const TGraph& graph);
