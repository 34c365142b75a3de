// Grevan's graph module: the program-wide record `Graph` holding a weighted
// graph of 1000 vertices (0..999, 8-bit weights, 255 = no edge), its loader
// for the text file "gm1000.08", the three queries the walk sees the graph
// through, and the greedy walk from vertex 0 with its total `WalkLength`.
// Plain C++ with fixed-size arrays in static storage; single-threaded.
// Graf.cpp holds the record and the queries, GrafLoad.cpp the reading rules,
// GrafWalk.cpp the walk. Behind the reading rules, a whole-triple reader
// takes the plain triples most files are made of (GrafTriples.h), and the
// platform's file opens the file (GrafPlatform.h). While it reads, the
// loader gathers what it read and found (TLoadDetails) for the details
// section of the program's boxes (DetailsText.h).
#include "Graf.h"

// Answers degree, neighbour and weight queries from Weights, so edges erased there no longer
// count. A query about an absent vertex or a missing neighbour sets Failed, which nothing here
// clears.
TGraph Graph;

GraphError::GraphError(int code, const std::string& message) : std::runtime_error(message), m_code(code)
{
}

namespace {

bool IsPresent(const TGraph& graph, std::uint16_t v)
{
    // The range test must come first: Present has only 1000 entries.
    return v < VertexLimit && graph.Present[v];
}

std::uint16_t RowDegree(const std::array<std::uint8_t, VertexLimit>& row)
{
    unsigned count = 0;
    for (std::size_t c = 1; c < VertexLimit; ++c)
        count += row[c] != NoEdge;
    return static_cast<std::uint16_t>(count);
}

} // namespace

std::uint16_t Degree(TGraph& graph, std::uint16_t v)
{
    if (!IsPresent(graph, v)) {
        graph.Failed = true;
        return 0;
    }
    return RowDegree(graph.Weights[v]);
}

std::uint16_t NeighbourAt(TGraph& graph, std::uint16_t v, std::uint16_t k)
{
    if (!IsPresent(graph, v) || k > RowDegree(graph.Weights[v])) {
        graph.Failed = true;
        return 0;
    }
    if (k == 0)
        return 0;
    const auto& row = graph.Weights[v];
    for (std::uint16_t c = 1; c < VertexLimit; ++c) {
        // k drops only at edges: with edges in columns 3, 7 and 9, k = 2 falls to 1 at 3 and to 0
        // at 7, which is returned.
        if (row[c] != NoEdge && --k == 0)
            return c;
    }
    return 0; // not reached: k <= the row's degree
}

std::uint8_t EdgeWeight(TGraph& graph, std::uint16_t u, std::uint16_t v)
{
    if (!IsPresent(graph, u) || !IsPresent(graph, v)) {
        graph.Failed = true;
        return NoEdge;
    }
    // A missing edge also gives NoEdge, but without setting Failed.
    return graph.Weights[u][v];
}
