#pragma once
// The greedy idea on the travelling salesman's path through every present
// vertex, bettered by 2-opt and Or-opt; Held-Karp for small graphs. Plain C++.

#include "GivenEdges.h"
#include "PathImprovement.h"

#include <cstdint>
#include <optional>
#include <vector>

// The greedy path and what became of it.
struct TSalesmanPath {
    bool Found = false;            // a greedy path through every present vertex
    std::uint16_t Start = 0;       // the vertex it starts from
    std::uint16_t Attempts = 0;    // the starts tried
    std::uint16_t MostVisited = 0; // when none was found: the most vertices one attempt visited
    std::vector<std::uint16_t> Greedy;
    std::uint64_t GreedyLength = 0;
    std::vector<std::uint16_t> Improved; // Greedy after 2-opt and Or-opt
    std::uint64_t ImprovedLength = 0;
};

// The nearest-neighbour path, tried from each start in turn until one is
// not stuck (the order of starts, and when none is tried: SalesmanPath.cpp);
// Found false when every start got stuck; TStopped when stop is set.
TSalesmanPath GreedySalesmanPath(const TGivenEdges& edges, const std::atomic<bool>& stop = NeverStop);

// The path of GreedySalesmanPath, then 2-opt and Or-opt in turns until
// neither betters it; TStopped when stop is set.
TSalesmanPath SalesmanPath(const TGivenEdges& edges, const std::atomic<bool>& stop = NeverStop);

// The largest number of present vertices HeldKarp takes.
inline constexpr std::size_t HeldKarpLimit = 16;

// The shortest path through every present vertex along given edges (Held
// and Karp); nullopt when there is none or above HeldKarpLimit; 0 for one.
std::optional<std::uint64_t> HeldKarp(const TGivenEdges& edges);
