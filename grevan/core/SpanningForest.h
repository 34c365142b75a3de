#pragma once
// The true minimal spanning tree of the graph the walk sees, beside the
// walk's total: Prim's algorithm on the dense weight matrix. Plain C++.

#include "Graf.h"

#include <cstdint>

// A minimal spanning forest: one tree per connected component.
struct TSpanningForest {
    std::uint32_t Weight = 0;     // total weight of its edges
    std::uint16_t Components = 0; // its trees; 0 when no vertex is present, 1 when connected
    bool operator==(const TSpanningForest&) const = default;
};

// The minimal spanning forest of the graph the walk sees: the present
// vertices, joined by the cells of OrigWeights below NoEdge, row 0 and
// column 0 as they stand, loops left out. OrigWeights is taken as the
// loader leaves it, the same in both directions. Prim's algorithm, O(V^2):
// about a million cell reads for the full graph.
TSpanningForest PrimSpanningForest(const TGraph& graph);
