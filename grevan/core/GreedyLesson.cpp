#include "GreedyLesson.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

bool TreeEdge(const TGraph& graph, std::uint16_t u, std::uint16_t v)
{
    return u != v && graph.Present[u] && graph.Present[v] && graph.OrigWeights[u][v] != NoEdge;
}

class UnionFind {
public:
    UnionFind() { std::iota(m_parent.begin(), m_parent.end(), std::uint16_t{0}); }
    std::uint16_t Root(std::uint16_t x)
    {
        while (m_parent[x] != x)
            x = m_parent[x] = m_parent[m_parent[x]];
        return x;
    }
    void Join(std::uint16_t a, std::uint16_t b) { m_parent[Root(a)] = Root(b); }

private:
    std::array<std::uint16_t, VertexLimit> m_parent;
};

struct TEdge {
    std::uint16_t U;
    std::uint16_t V;
};

// The walked edges that some minimal spanning tree holds, by Kruskal's
// rounds: before the edges of weight w join their ends, an edge of weight w
// whose ends are still apart has no lighter path between them.
std::uint16_t CountInSomeTree(const TGraph& graph, const std::vector<TEdge>& walked)
{
    std::array<std::vector<TEdge>, NoEdge> byWeight;
    for (std::uint16_t u = 0; u < VertexLimit; ++u) {
        if (!graph.Present[u])
            continue;
        for (std::uint16_t v = u + 1; v < VertexLimit; ++v) {
            if (TreeEdge(graph, u, v))
                byWeight[graph.OrigWeights[u][v]].push_back({u, v});
        }
    }
    std::array<std::vector<TEdge>, NoEdge> walkedByWeight;
    for (const TEdge& e : walked)
        walkedByWeight[graph.OrigWeights[e.U][e.V]].push_back(e);
    UnionFind forest;
    std::uint16_t count = 0;
    for (std::size_t w = 0; w < NoEdge; ++w) {
        for (const TEdge& e : walkedByWeight[w])
            count = static_cast<std::uint16_t>(count + (forest.Root(e.U) != forest.Root(e.V)));
        for (const TEdge& e : byWeight[w])
            forest.Join(e.U, e.V);
    }
    return count;
}

} // namespace

// The statistics of `walk` on `graph`. An edge lies in some minimal spanning
// tree (or forest) exactly when no path of strictly lighter edges joins its
// ends; the edges are those the tree sees (SpanningForest.h): present ends,
// cells below NoEdge, loops left out.
TWalkStats WalkStatistics(const TGraph& graph, const TWalk& walk)
{
    TWalkStats stats;
    stats.Present = static_cast<std::uint16_t>(std::count(graph.Present.begin(), graph.Present.end(), true));
    std::array<bool, VertexLimit> seen{};
    seen[walk.Path[0]] = true;
    stats.Reached = 1;
    stats.Steps = walk.Steps;
    std::vector<TEdge> walked;
    for (std::size_t i = 0; i < walk.Steps; ++i) {
        const std::uint16_t u = walk.Path[i];
        const std::uint16_t v = walk.Path[i + 1];
        stats.Length += graph.OrigWeights[u][v];
        if (u == v) {
            ++stats.Loops;
            continue;
        }
        if (seen[v])
            ++stats.Returns;
        else
            ++stats.Reached;
        seen[v] = true;
        if (TreeEdge(graph, u, v))
            walked.push_back({u, v});
    }
    stats.InSomeTree = CountInSomeTree(graph, walked);
    return stats;
}

// Prim's rule on the graph the tree sees: from vertex 0 (or the smallest
// present vertex when 0 is absent), at every step the lightest edge from any
// reached vertex to a new one (ties: the new vertex with the smallest
// number); when none is left, the smallest unreached present vertex starts
// the next tree. The steps in order; their weights add up to
// PrimSpanningForest's weight.
std::vector<TPrimStep> PrimSteps(const TGraph& graph)
{
    std::vector<TPrimStep> steps;
    // cost[v]: the lightest cell from a reached vertex to v, NoEdge when
    // none or when v is out of play (reached, or absent).
    std::array<std::uint8_t, VertexLimit> cost;
    std::array<std::uint16_t, VertexLimit> from{};
    std::array<bool, VertexLimit> inPlay = graph.Present;
    cost.fill(NoEdge);
    auto left = static_cast<std::size_t>(std::count(inPlay.begin(), inPlay.end(), true));
    for (; left > 0; --left) {
        // The cheapest vertex in play, the smallest among ties; none with a
        // cell from the reached ones starts a new tree.
        std::size_t next = VertexLimit;
        for (std::size_t v = 0; v < VertexLimit; ++v) {
            if (inPlay[v] && (next == VertexLimit || cost[v] < cost[next]))
                next = v;
        }
        if (cost[next] != NoEdge)
            steps.push_back({from[next], static_cast<std::uint16_t>(next), cost[next]});
        inPlay[next] = false;
        cost[next] = NoEdge;
        const auto& row = graph.OrigWeights[next];
        for (std::size_t v = 0; v < VertexLimit; ++v) {
            if (inPlay[v] && row[v] < cost[v]) {
                cost[v] = row[v];
                from[v] = static_cast<std::uint16_t>(next);
            }
        }
    }
    return steps;
}
