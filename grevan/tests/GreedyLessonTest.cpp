// The walk's statistics, Prim's steps and the walk from every start against
// computations of their own: sets for the counts, a forced-edge Kruskal for
// the edges a minimal tree can hold, the cut rule checked step by step, and
// each start walked by a plain loop over a copy of the matrix.
#include "GreedyLesson.h"
#include "Graf.h"
#include "SpanningForest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace {

struct Loaded {
    std::unique_ptr<TGraph> graph = FreshGraph();
    TLoadDetails details;
};

Loaded Load(const std::string& text)
{
    Loaded loaded;
    LoadGraph(*loaded.graph, GraphBytes(text), loaded.details);
    return loaded;
}

// An undirected edge as a set key, the smaller end first.
std::pair<int, int> Key(int a, int b)
{
    return {std::min(a, b), std::max(a, b)};
}

TWalk PathWalk(const std::vector<std::uint16_t>& path)
{
    TWalk walk{};
    std::copy(path.begin(), path.end(), walk.Path.begin());
    walk.Steps = static_cast<std::uint16_t>(path.size() - 1);
    return walk;
}

// A random graph text: n vertices from 1, each pair an edge with the given
// chance, now and then a loop; ends in a line feed or not (vertex 0 then
// present through the end triple, or absent).
std::string RandomGraphText(TestRandom& random, unsigned n, unsigned edgePerCent, bool endTriple)
{
    std::string text;
    for (unsigned u = 1; u <= n; ++u) {
        for (unsigned v = u; v <= n; ++v) {
            if (random.Below(100) < (u == v ? 10 : edgePerCent))
                AddTriple(text, u, v, random.Below(6));
        }
    }
    if (!endTriple && !text.empty())
        text.pop_back();
    return text;
}

// Kruskal's weight over the tree's edges, with `forced` taken first.
std::uint64_t KruskalWith(const TGraph& graph, std::uint16_t fu, std::uint16_t fv, bool force)
{
    struct Edge {
        int w;
        std::uint16_t u, v;
    };
    std::vector<Edge> edges;
    for (std::uint16_t u = 0; u < VertexLimit; ++u)
        for (std::uint16_t v = u + 1; v < VertexLimit; ++v)
            if (graph.Present[u] && graph.Present[v] && graph.OrigWeights[u][v] != NoEdge)
                edges.push_back({graph.OrigWeights[u][v], u, v});
    std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.w < b.w; });
    if (force)
        edges.insert(edges.begin(), Edge{graph.OrigWeights[fu][fv], fu, fv});
    std::vector<std::uint16_t> parent(VertexLimit);
    std::iota(parent.begin(), parent.end(), std::uint16_t{0});
    auto root = [&](std::uint16_t x) {
        while (parent[x] != x)
            x = parent[x];
        return x;
    };
    std::uint64_t weight = 0;
    for (const Edge& e : edges) {
        if (root(e.u) != root(e.v)) {
            parent[root(e.u)] = root(e.v);
            weight += e.w;
        }
    }
    return weight;
}

TEST(WalkStatistics, CountsOfAShortPath)
{
    // 1-2 (5), 2-3 (1), 1-3 (4), a loop at 3 (0); vertex 0 absent.
    const Loaded g = Load("1 2 5 2 3 1 1 3 4 3 3 0");
    const TWalkStats stats = WalkStatistics(*g.graph, PathWalk({3, 3, 2, 1, 3}));
    EXPECT_EQ(stats.Present, 3);
    EXPECT_EQ(stats.Reached, 3);
    EXPECT_EQ(stats.Loops, 1);
    EXPECT_EQ(stats.Returns, 1);
    EXPECT_EQ(stats.Length, 0u + 1 + 5 + 4);
    // The tree is 2-3 and 1-3: 2-1 (5) is the heaviest of a cycle.
    EXPECT_EQ(stats.InSomeTree, 2);
}

TEST(WalkStatistics, TiedEdgesMayAllLieInATree)
{
    // A triangle of equal weights: each edge lies in some minimal tree.
    const Loaded g = Load("1 2 3 2 3 3 1 3 3");
    EXPECT_EQ(WalkStatistics(*g.graph, PathWalk({1, 2, 3, 1})).InSomeTree, 3);
}

TEST(WalkStatistics, AgreesWithSetsAndForcedKruskalOnRandomWalks)
{
    TestRandom random{2024};
    for (int round = 0; round < 30; ++round) {
        const Loaded g = Load(RandomGraphText(random, 3 + random.Below(10), 50, false));
        const TGraph& graph = *g.graph;
        // A random walk along edges the tree sees (loops too), each once.
        std::vector<std::uint16_t> path;
        for (std::uint16_t v = 1; v < VertexLimit && path.empty(); ++v)
            if (graph.Present[v])
                path.push_back(v);
        std::set<std::pair<int, int>> used;
        for (int step = 0; step < 20; ++step) {
            std::vector<std::uint16_t> next;
            for (std::uint16_t c = 1; c < VertexLimit; ++c) {
                const auto key = Key(path.back(), c);
                if (graph.Present[c] && graph.OrigWeights[path.back()][c] != NoEdge && !used.count(key))
                    next.push_back(c);
            }
            if (next.empty())
                break;
            const std::uint16_t c = next[random.Below(static_cast<unsigned>(next.size()))];
            used.insert(Key(path.back(), c));
            path.push_back(c);
        }
        const TWalkStats stats = WalkStatistics(graph, PathWalk(path));
        const std::uint64_t tree = KruskalWith(graph, 0, 0, false);
        std::set<int> seen;
        std::uint16_t loops = 0, returns = 0, inTree = 0;
        seen.insert(path[0]);
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (path[i] == path[i - 1]) {
                ++loops;
                continue;
            }
            returns += seen.count(path[i]) ? 1 : 0;
            seen.insert(path[i]);
            inTree += KruskalWith(graph, path[i - 1], path[i], true) == tree ? 1 : 0;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(stats.Reached, seen.size());
        EXPECT_EQ(stats.Loops, loops);
        EXPECT_EQ(stats.Returns, returns);
        EXPECT_EQ(stats.InSomeTree, inTree);
    }
}

TEST(PrimSteps, AShortChain)
{
    const Loaded g = Load("1 2 5 2 3 1 1 3 4");
    const std::vector<TPrimStep> expected{{1, 3, 4}, {3, 2, 1}};
    EXPECT_EQ(PrimSteps(*g.graph), expected);
}

// Every step adds the lightest edge across the cut between the vertices
// reached so far and the rest (the cut rule, checked by brute force), and
// the weights add up to PrimSpanningForest's.
void ExpectPrimRule(const TGraph& graph)
{
    const std::vector<TPrimStep> steps = PrimSteps(graph);
    const TSpanningForest forest = PrimSpanningForest(graph);
    std::uint64_t total = 0;
    for (const TPrimStep& s : steps)
        total += s.Weight;
    EXPECT_EQ(total, forest.Weight);
    const auto present = static_cast<std::size_t>(std::count(graph.Present.begin(), graph.Present.end(), true));
    ASSERT_EQ(steps.size() + forest.Components, present);
    std::vector<bool> reached(VertexLimit, false);
    if (!steps.empty())
        reached[steps.front().From] = true;
    for (const TPrimStep& s : steps) {
        if (!reached[s.From])
            reached[s.From] = true; // a new tree starts there
        ASSERT_FALSE(reached[s.To]);
        ASSERT_EQ(graph.OrigWeights[s.From][s.To], s.Weight);
        int lightest = NoEdge;
        for (std::size_t u = 0; u < VertexLimit; ++u)
            for (std::size_t v = 0; v < VertexLimit && reached[u]; ++v)
                if (!reached[v] && graph.Present[v])
                    lightest = std::min<int>(lightest, graph.OrigWeights[u][v]);
        ASSERT_EQ(s.Weight, lightest);
        reached[s.To] = true;
    }
}

TEST(PrimSteps, FollowTheCutRuleOnRandomGraphs)
{
    TestRandom random{77};
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Loaded g = Load(RandomGraphText(random, 2 + random.Below(14), 30 + random.Below(60), round % 2 == 0));
        ExpectPrimRule(*g.graph);
    }
}

// The walk from `start` by a plain loop over a copy of the matrix: the
// lightest cell of columns 1..999, the first among equals; stopped at an
// absent vertex, a dead end, or two or more edges left with one to an
// absent vertex.
std::pair<std::uint32_t, std::uint16_t> PlainWalk(const TGraph& graph, std::uint16_t start)
{
    auto cells = std::make_unique<TWeightMatrix>(graph.OrigWeights);
    std::uint32_t length = 0;
    std::uint16_t steps = 0;
    for (std::uint16_t v = start; steps < 999 && graph.Present[v]; ++steps) {
        int best = -1, degree = 0;
        bool absent = false;
        for (int c = 1; c < 1000; ++c) {
            if ((*cells)[v][c] == NoEdge)
                continue;
            ++degree;
            absent = absent || !graph.Present[c];
            if (best < 0 || (*cells)[v][c] < (*cells)[v][best])
                best = c;
        }
        if (degree == 0 || (degree >= 2 && absent))
            break;
        length += graph.OrigWeights[v][best];
        (*cells)[v][best] = (*cells)[best][v] = NoEdge;
        v = static_cast<std::uint16_t>(best);
    }
    return {length, steps};
}

TEST(WalkFromEveryStart, AgreesWithAPlainLoopAndWithGreedyWalk)
{
    TestRandom random{5};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Loaded g = Load(RandomGraphText(random, 2 + random.Below(40), 20 + random.Below(80), round % 3 == 0));
        const TAllStarts all = WalkFromEveryStart(*g.graph);
        std::uint16_t starts = 0;
        for (std::uint16_t s = 0; s < VertexLimit; ++s) {
            if (!g.graph->Present[s])
                continue;
            ++starts;
            const auto [length, steps] = PlainWalk(*g.graph, s);
            ASSERT_EQ(all.Length[s], length) << "start " << s;
            ASSERT_EQ(all.Steps[s], steps) << "start " << s;
        }
        EXPECT_EQ(all.Starts, starts);
        auto copy = FreshGraph();
        *copy = *g.graph;
        const TWalk walk = GreedyWalk(*copy);
        if (g.graph->Present[0]) {
            EXPECT_EQ(all.Length[0], WalkLength);
            EXPECT_EQ(all.Steps[0], walk.Steps);
        }
    }
}

TEST(WalkFromEveryStart, OnTheDefaultGraph)
{
    auto graph = FreshGraph();
    TLoadDetails details;
    LoadGraph(*graph, GraphFile(GREVAN_DATA_DIR "/gm1000.08"), details);
    const TAllStarts all = WalkFromEveryStart(*graph);
    auto copy = FreshGraph();
    *copy = *graph;
    GreedyWalk(*copy);
    EXPECT_EQ(all.Length[0], WalkLength);
    TestRandom random{9};
    for (int i = 0; i < 8; ++i) {
        const auto s = static_cast<std::uint16_t>(random.Below(1000));
        EXPECT_EQ(std::make_pair(all.Length[s], all.Steps[s]), PlainWalk(*graph, s)) << "start " << s;
    }
    // The summary, recomputed from the per-start totals.
    std::uint64_t sum = 0, shortest = UINT64_MAX, longest = 0;
    std::uint16_t completed = 0, best = 0;
    for (std::uint16_t s = 0; s < VertexLimit; ++s) {
        if (!graph->Present[s] || all.Steps[s] != 999)
            continue;
        ++completed;
        sum += all.Length[s];
        longest = std::max<std::uint64_t>(longest, all.Length[s]);
        if (all.Length[s] < shortest) {
            shortest = all.Length[s];
            best = s;
        }
    }
    EXPECT_EQ(all.Completed, completed);
    EXPECT_EQ(all.Sum, sum);
    EXPECT_EQ(all.Shortest, shortest);
    EXPECT_EQ(all.Longest, longest);
    EXPECT_EQ(all.BestStart, best);
    std::uint64_t prim = 0;
    for (const TPrimStep& step : PrimSteps(*graph))
        prim += step.Weight;
    EXPECT_EQ(prim, PrimSpanningForest(*graph).Weight);
}

} // namespace
