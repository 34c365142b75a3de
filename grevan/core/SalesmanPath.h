#pragma once
// The greedy idea on the travelling salesman's path: every present vertex
// once, along the edges the triples give, from each vertex to the nearest
// one not yet visited; then bettered by 2-opt and Or-opt, and for small
// graphs the exact shortest such path (Held-Karp). Plain C++.

#include "Graf.h"

#include <cstdint>
#include <optional>
#include <vector>

// The weights of the edges the triples give, between present vertices:
// OrigWeights, with NoEdge for loops, for absent vertices and for the cells
// of row and column 0 that no triple set (load.RowZeroSet).
struct TGivenEdges {
    std::vector<std::uint8_t> Weight;    // [u * VertexLimit + v]
    std::vector<std::uint16_t> Vertices; // the present vertices, ascending
    std::uint8_t At(std::uint16_t u, std::uint16_t v) const { return Weight[std::size_t{u} * VertexLimit + v]; }
};
TGivenEdges GivenEdges(const TGraph& graph, const TLoadDetails& load);

// The length of `path` along `edges`, or nullopt when one of its steps is no edge.
std::optional<std::uint64_t> PathLength(const TGivenEdges& edges, const std::vector<std::uint16_t>& path);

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

// The nearest-neighbour path: from the start, always the lightest given
// edge to a vertex not yet visited (ties: the smallest vertex number). It is
// stuck at a vertex with no edge to an unvisited one while vertices are
// left; then it is tried again from the next start. Starts are tried in
// order of fewest given edges, then smallest number, since a vertex with one
// edge can only be an end of such a path and greed strands such vertices
// when it meets them late. No start is tried when the given edges join the
// present vertices into more than one piece, or more than two have a single
// edge: then no such path exists. Found is false when every start got stuck.
TSalesmanPath GreedySalesmanPath(const TGivenEdges& edges);

// Betters `path` (every vertex of edges once, along given edges) in place
// by 2-opt: reversing a stretch, the path's two ends included, where the two
// new edges exist and weigh less than the old ones. Returns the new length.
std::uint64_t TwoOpt(const TGivenEdges& edges, std::vector<std::uint16_t>& path);

// Betters `path` in place by Or-opt: moving a stretch of 1 to 3 vertices,
// either way round, to another place or to an end, where every new edge
// exists and the length drops. Returns the new length.
std::uint64_t OrOpt(const TGivenEdges& edges, std::vector<std::uint16_t>& path);

// The path of GreedySalesmanPath, then 2-opt and Or-opt in turns until
// neither betters it.
TSalesmanPath SalesmanPath(const TGivenEdges& edges);

// The largest number of present vertices HeldKarp takes.
inline constexpr std::size_t HeldKarpLimit = 16;

// The shortest path through every present vertex once along given edges
// (any two ends), by Held and Karp's dynamic programme over the sets of
// visited vertices; nullopt when there is none. At most HeldKarpLimit
// vertices (for more: nullopt); one vertex: 0.
std::optional<std::uint64_t> HeldKarp(const TGivenEdges& edges);
