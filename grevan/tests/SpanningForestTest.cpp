// The true minimal spanning tree (Prim's algorithm) against Kruskal's
// algorithm with union-find, written here: on small hand-made graphs, on
// random graphs, connected and not, and on the shipped default graph.
#include "SpanningForest.h"
#include "Graf.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Kruskal's algorithm: the edges of the graph the walk sees (cells u < v
// of OrigWeights below NoEdge between present vertices) by ascending
// weight, each taken when it joins two components of a union-find forest.
TSpanningForest KruskalForest(const TGraph& graph)
{
    struct Edge {
        std::uint8_t w;
        std::uint16_t u;
        std::uint16_t v;
    };
    std::vector<Edge> edges;
    for (std::uint16_t u = 0; u < VertexLimit; ++u) {
        for (std::uint16_t v = u + 1; v < VertexLimit; ++v) {
            if (graph.Present[u] && graph.Present[v] && graph.OrigWeights[u][v] != NoEdge)
                edges.push_back({graph.OrigWeights[u][v], u, v});
        }
    }
    std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.w < b.w; });
    std::vector<std::uint16_t> parent(VertexLimit);
    std::iota(parent.begin(), parent.end(), std::uint16_t{0});
    auto root = [&](std::uint16_t x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    };
    TSpanningForest forest;
    forest.Components = static_cast<std::uint16_t>(std::count(graph.Present.begin(), graph.Present.end(), true));
    for (const Edge& e : edges) {
        const std::uint16_t a = root(e.u);
        const std::uint16_t b = root(e.v);
        if (a == b)
            continue;
        parent[a] = b;
        forest.Weight += e.w;
        --forest.Components;
    }
    return forest;
}

// A record as the loader leaves it before any triple: rows and columns
// 1..999 without edges, row and column 0 zero, no vertex present.
std::unique_ptr<TGraph> EmptyGraph()
{
    auto graph = FreshGraph();
    for (std::size_t r = 1; r < VertexLimit; ++r)
        std::fill(graph->OrigWeights[r].begin() + 1, graph->OrigWeights[r].end(), NoEdge);
    graph->OrigWeights[0][0] = NoEdge;
    return graph;
}

void SetEdge(TGraph& graph, std::uint16_t u, std::uint16_t v, std::uint8_t w)
{
    graph.OrigWeights[u][v] = graph.OrigWeights[v][u] = w;
}

TEST(SpanningForest, SmallGraphs)
{
    auto graph = EmptyGraph();
    EXPECT_EQ(PrimSpanningForest(*graph), (TSpanningForest{0, 0})) << "no vertex";

    graph->Present[7] = true;
    SetEdge(*graph, 7, 7, 3);
    EXPECT_EQ(PrimSpanningForest(*graph), (TSpanningForest{0, 1})) << "one vertex; its loop is left out";

    graph->Present[9] = true;
    EXPECT_EQ(PrimSpanningForest(*graph), (TSpanningForest{0, 2})) << "two vertices, no edge";

    SetEdge(*graph, 7, 9, 254);
    EXPECT_EQ(PrimSpanningForest(*graph), (TSpanningForest{254, 1})) << "the heaviest weight is an edge";

    graph->Present[8] = true;
    SetEdge(*graph, 7, 8, 4);
    SetEdge(*graph, 8, 9, 4);
    EXPECT_EQ(PrimSpanningForest(*graph), (TSpanningForest{8, 1})) << "the lighter way round";

    SetEdge(*graph, 3, 8, 0);
    EXPECT_EQ(PrimSpanningForest(*graph), (TSpanningForest{8, 1})) << "an edge to an absent vertex is left out";
}

TEST(SpanningForest, RowZeroCountsAsItStands)
{
    // Vertex 0 present with row 0 untouched: every present vertex hangs
    // from it by a cell of weight 0.
    auto graph = EmptyGraph();
    for (const std::uint16_t v : {0, 5, 6, 7})
        graph->Present[v] = true;
    SetEdge(*graph, 5, 6, 9);
    EXPECT_EQ(PrimSpanningForest(*graph), (TSpanningForest{0, 1}));
    // A cell of row 0 set to NoEdge cuts its vertex off that way.
    SetEdge(*graph, 0, 7, NoEdge);
    EXPECT_EQ(PrimSpanningForest(*graph), (TSpanningForest{0, 2}));
}

// Random graphs: a share of the vertices present, a number of random edges
// (some between absent vertices, some loops, now and then a cell of
// weight 255), row 0 either as the loader leaves it or without edges.
TEST(SpanningForest, AgreesWithKruskalOnRandomGraphs)
{
    TestRandom random{1018};
    struct Shape {
        unsigned presentPerThousand;
        unsigned edges;
        bool rowZeroEdges;
    };
    const Shape shapes[] = {
        {1000, 999, false}, // sparse: several components
        {1000, 3000, false},  {1000, 8000, false},
        {1000, 60000, false}, {1000, 300000, false}, // dense
        {500, 2000, false},   {50, 30, false},
        {50, 300, false},     {1000, 2000, true}, // row 0 of zero cells joins everything
        {900, 500, true},
    };
    for (const Shape& shape : shapes) {
        for (int n = 0; n < 4; ++n) {
            auto graph = EmptyGraph();
            for (std::size_t v = 0; v < VertexLimit; ++v)
                graph->Present[v] = random.Below(1000) < shape.presentPerThousand;
            if (!shape.rowZeroEdges) {
                for (std::uint16_t v = 1; v < VertexLimit; ++v)
                    SetEdge(*graph, 0, v, NoEdge);
            }
            for (unsigned e = 0; e < shape.edges; ++e) {
                const auto u = static_cast<std::uint16_t>(random.Below(1000));
                const auto v = random.Below(50) == 0 ? u : static_cast<std::uint16_t>(random.Below(1000));
                SetEdge(*graph, u, v, static_cast<std::uint8_t>(random.Below(256)));
            }
            SCOPED_TRACE(std::to_string(shape.presentPerThousand) + " per mille present, " + std::to_string(shape.edges)
                         + " edges" + (shape.rowZeroEdges ? ", row 0 of zeros" : ""));
            const TSpanningForest kruskal = KruskalForest(*graph);
            EXPECT_EQ(PrimSpanningForest(*graph), kruskal);
        }
    }
}

TEST(SpanningForest, DefaultGraph)
{
    auto graph = FreshGraph();
    LoadFile(*graph, GREVAN_DATA_DIR "/gm1000.08");
    const TSpanningForest prim = PrimSpanningForest(*graph);
    EXPECT_EQ(prim, (TSpanningForest{1018, 1})); // the walk's 1074 against the true tree
    EXPECT_EQ(prim, KruskalForest(*graph));
    // The walk changes Weights only; the tree is taken over OrigWeights.
    GreedyWalk(*graph);
    EXPECT_EQ(PrimSpanningForest(*graph), prim);
}

} // namespace
