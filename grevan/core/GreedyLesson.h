#pragma once
// The lesson beside the walk: what it did, Prim's rule edge by edge, and the
// walk from every start, on OrigWeights (after GreedyWalk). 64-bit totals.

#include "Graf.h"
#include "StopRequest.h"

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

// The statistics of walk on graph (on the edges the tree sees:
// SpanningForest.h).
TWalkStats WalkStatistics(const TGraph& graph, const TWalk& walk);

// One edge Prim's rule adds: from a vertex reached before to a new one.
struct TPrimStep {
    std::uint16_t From = 0;
    std::uint16_t To = 0;
    std::uint8_t Weight = 0;
    bool operator==(const TPrimStep&) const = default;
};

// Prim's rule's steps in order, from vertex 0 (or the smallest present),
// a new tree from the smallest unreached vertex (ties: GreedyLesson.cpp).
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

// The walk by GreedyWalk's rules from every present start; from 0 it gives
// GreedyWalk's path and WalkLength (how: AllStarts.cpp); TStopped when stop is set.
TAllStarts WalkFromEveryStart(const TGraph& graph, const std::atomic<bool>& stop = NeverStop);
