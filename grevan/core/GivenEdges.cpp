/*
 * Copies the loaded weights into a flat table where whatever is no given edge stays NoEdge, so a
 * path's sum can give up at the first such step.
 */
#include "GivenEdges.h"

TGivenEdges GivenEdges(const TGraph& graph, const TLoadDetails& load)
{
    TGivenEdges edges;
    edges.Weight.assign(std::size_t{VertexLimit} * VertexLimit, NoEdge);
    for (std::uint16_t u = 0; u < VertexLimit; ++u) {
        if (!graph.Present[u])
            continue;
        edges.Vertices.push_back(u);
        for (std::uint16_t v = 0; v < VertexLimit; ++v) {
            // An unset cell still holds its starting 0, which would otherwise pass for an edge of
            // weight 0.
            const bool rowZeroUnset = (u == 0 && !load.RowZeroSet[v]) || (v == 0 && !load.RowZeroSet[u]);
            if (u != v && graph.Present[v] && !rowZeroUnset)
                edges.Weight[std::size_t{u} * VertexLimit + v] = graph.OrigWeights[u][v];
        }
    }
    return edges;
}

std::optional<std::uint64_t> PathLength(const TGivenEdges& edges, const std::vector<std::uint16_t>& path)
{
    std::uint64_t length = 0;
    // With i + 1 on the left, an empty path cannot wrap size() - 1; it gives 0, as does a single
    // vertex.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const std::uint8_t w = edges.At(path[i], path[i + 1]);
        if (w == NoEdge)
            return std::nullopt;
        length += w;
    }
    return length;
}
