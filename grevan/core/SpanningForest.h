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

// The minimal spanning forest of the graph the walk sees (present vertices,
// cells below NoEdge, no loops), by Prim in O(V^2).
TSpanningForest PrimSpanningForest(const TGraph& graph);
