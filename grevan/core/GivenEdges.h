#pragma once
// The edges the graph file's triples give, which the salesman's paths run on.

#include "Graf.h"

#include <cstdint>
#include <optional>
#include <vector>

// The triples' edges between present vertices: OrigWeights, NoEdge for
// loops, absent vertices and row 0 cells no triple set.
struct TGivenEdges {
    std::vector<std::uint8_t> Weight;    // [u * VertexLimit + v]
    std::vector<std::uint16_t> Vertices; // the present vertices, ascending
    std::uint8_t At(std::uint16_t u, std::uint16_t v) const { return Weight[std::size_t{u} * VertexLimit + v]; }
};

// graph's given edges as loaded, row 0 as load set it.
TGivenEdges GivenEdges(const TGraph& graph, const TLoadDetails& load);

// The length of `path` along `edges`, or nullopt when one of its steps is no edge.
std::optional<std::uint64_t> PathLength(const TGivenEdges& edges, const std::vector<std::uint16_t>& path);
