#include "SalesmanPath.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// The pieces the given edges join the vertices into, counted by a search.
std::size_t Pieces(const TGivenEdges& edges)
{
    std::array<bool, VertexLimit> seen{};
    std::vector<std::uint16_t> stack;
    std::size_t pieces = 0;
    for (const std::uint16_t s : edges.Vertices) {
        if (seen[s])
            continue;
        ++pieces;
        seen[s] = true;
        stack.push_back(s);
        while (!stack.empty()) {
            const std::uint16_t u = stack.back();
            stack.pop_back();
            for (const std::uint16_t v : edges.Vertices) {
                if (!seen[v] && edges.At(u, v) != NoEdge) {
                    seen[v] = true;
                    stack.push_back(v);
                }
            }
        }
    }
    return pieces;
}

// One nearest-neighbour attempt from `start`; the path as far as it got.
std::vector<std::uint16_t> NearestNeighbourFrom(const TGivenEdges& edges, std::uint16_t start)
{
    // blocked[c] is NoEdge for a vertex visited or absent, 0 otherwise, so
    // that row | blocked is NoEdge wherever the path may not go.
    std::array<std::uint8_t, VertexLimit> blocked;
    blocked.fill(NoEdge);
    for (const std::uint16_t v : edges.Vertices)
        blocked[v] = 0;
    std::vector<std::uint16_t> path{start};
    blocked[start] = NoEdge;
    for (std::uint16_t v = start; path.size() < edges.Vertices.size();) {
        const std::uint8_t* row = &edges.Weight[std::size_t{v} * VertexLimit];
        std::uint8_t lightest = NoEdge;
        for (std::size_t c = 0; c < VertexLimit; ++c)
            lightest = std::min(lightest, static_cast<std::uint8_t>(row[c] | blocked[c]));
        if (lightest == NoEdge)
            break;
        std::size_t c = 0;
        while (static_cast<std::uint8_t>(row[c] | blocked[c]) != lightest)
            ++c;
        v = static_cast<std::uint16_t>(c);
        blocked[v] = NoEdge;
        path.push_back(v);
    }
    return path;
}

} // namespace

// The nearest-neighbour path: from the start, always the lightest given
// edge to a vertex not yet visited (ties: the smallest vertex number). It is
// stuck at a vertex with no edge to an unvisited one while vertices are
// left; then it is tried again from the next start. Starts are tried in
// order of fewest given edges, then smallest number, since a vertex with one
// edge can only be an end of such a path and greed strands such vertices
// when it meets them late. No start is tried when the given edges join the
// present vertices into more than one piece, or more than two have a single
// edge: then no such path exists. Found is false when every start got stuck.
TSalesmanPath GreedySalesmanPath(const TGivenEdges& edges, const std::atomic<bool>& stop)
{
    TSalesmanPath result;
    const std::size_t n = edges.Vertices.size();
    std::vector<std::uint16_t> degree(VertexLimit, 0);
    for (const std::uint16_t u : edges.Vertices) {
        for (const std::uint16_t v : edges.Vertices)
            degree[u] = static_cast<std::uint16_t>(degree[u] + (edges.At(u, v) != NoEdge));
    }
    const auto single =
        std::count_if(edges.Vertices.begin(), edges.Vertices.end(), [&](std::uint16_t v) { return degree[v] == 1; });
    if (n == 0 || (n > 1 && (single > 2 || Pieces(edges) > 1)))
        return result;
    std::vector<std::uint16_t> starts = edges.Vertices;
    std::stable_sort(starts.begin(), starts.end(),
                     [&](std::uint16_t a, std::uint16_t b) { return degree[a] < degree[b]; });
    for (const std::uint16_t start : starts) {
        ThrowIfStopped(stop);
        ++result.Attempts;
        std::vector<std::uint16_t> path = NearestNeighbourFrom(edges, start);
        result.MostVisited = std::max(result.MostVisited, static_cast<std::uint16_t>(path.size()));
        if (path.size() == n) {
            result.Found = true;
            result.Start = start;
            result.GreedyLength = *PathLength(edges, path);
            result.Greedy = std::move(path);
            break;
        }
    }
    return result;
}

TSalesmanPath SalesmanPath(const TGivenEdges& edges, const std::atomic<bool>& stop)
{
    TSalesmanPath result = GreedySalesmanPath(edges, stop);
    if (!result.Found)
        return result;
    result.Improved = result.Greedy;
    std::uint64_t length = result.GreedyLength;
    for (;;) {
        const std::uint64_t before = length;
        length = TwoOpt(edges, result.Improved, stop);
        length = OrOpt(edges, result.Improved, stop);
        if (length == before)
            break;
    }
    result.ImprovedLength = length;
    return result;
}

// The shortest path through every present vertex once along given edges
// (any two ends), by Held and Karp's dynamic programme over the sets of
// visited vertices; nullopt when there is none. At most HeldKarpLimit
// vertices (for more: nullopt); one vertex: 0.
std::optional<std::uint64_t> HeldKarp(const TGivenEdges& edges)
{
    const std::size_t n = edges.Vertices.size();
    if (n == 0 || n > HeldKarpLimit)
        return std::nullopt;
    constexpr std::uint32_t None = UINT32_MAX;
    // best[set * n + v]: the shortest path through exactly the vertices of
    // `set` (bits by index in Vertices) that ends at v, None if there is none.
    const std::size_t sets = std::size_t{1} << n;
    std::vector<std::uint32_t> best(sets * n, None);
    for (std::size_t v = 0; v < n; ++v)
        best[(std::size_t{1} << v) * n + v] = 0;
    for (std::size_t set = 1; set < sets; ++set) {
        for (std::size_t v = 0; v < n; ++v) {
            const std::uint32_t here = best[set * n + v];
            if (here == None)
                continue;
            for (std::size_t u = 0; u < n; ++u) {
                const std::uint8_t w = edges.At(edges.Vertices[v], edges.Vertices[u]);
                if ((set >> u) & 1U || w == NoEdge)
                    continue;
                std::uint32_t& there = best[(set | (std::size_t{1} << u)) * n + u];
                there = std::min(there, here + w);
            }
        }
    }
    const auto* full = &best[(sets - 1) * n];
    const std::uint32_t shortest = *std::min_element(full, full + n);
    if (shortest == None)
        return std::nullopt;
    return shortest;
}
