// The greedy walk: its choices, its stops, and the one-pass walk held to the
// query-by-query walk on many generated graphs.
#include "CaseTable.h"
#include "Graf.h"
#include "LiteralWalk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using grevan_test::PrintTo;

// Row 0 set by triples: every vertex 1..999 gets weight `weight` from 0.
std::string RowZero(int weight)
{
    std::string text;
    for (int c = 1; c < 1000; ++c)
        AddTriple(text, 0, c, weight);
    return text;
}

std::vector<std::uint16_t> PathOf(const TWalk& walk)
{
    return {walk.Path.begin(), walk.Path.begin() + walk.Steps + 1};
}

struct Loaded {
    std::unique_ptr<TGraph> graph = FreshGraph();
    explicit Loaded(const std::string& text) { LoadBytes(*graph, text); }
    TGraph& operator*() { return *graph; }
};

// The chain 1-2-...-999, each link weighing `weight`, with row 0 heavier.
std::string Chain(int weight)
{
    std::string text = RowZero(254);
    for (int c = 1; c < 999; ++c)
        AddTriple(text, c, c + 1, weight);
    return text;
}

TEST(GreedyWalkChoices, FullChainWalksEveryVertexOnce)
{
    Loaded g(Chain(3));
    const TWalk walk = GreedyWalk(*g);
    EXPECT_EQ(walk.Stop, WalkStop::None);
    ASSERT_EQ(walk.Steps, 999);
    for (std::uint16_t i = 0; i < 1000; ++i)
        ASSERT_EQ(walk.Path[i], i);
    EXPECT_EQ(WalkLength, 254u + 998u * 3u);
    EXPECT_FALSE(g.graph->Failed);
}

TEST(GreedyWalkChoices, StartFollowsUnsetCellsOfRowZero)
{
    // Only the end triple names vertex 0: row 0 is all zero cells, so the
    // first step goes to vertex 1 and adds 0.
    std::string text;
    for (int c = 1; c < 999; ++c)
        AddTriple(text, c, c + 1, 10);
    Loaded g(text);
    const TWalk walk = GreedyWalk(*g);
    EXPECT_EQ(walk.Stop, WalkStop::None);
    EXPECT_EQ(walk.Path[1], 1);
    EXPECT_EQ(WalkLength, 998u * 10u);
}

TEST(GreedyWalkTotal, GoesPast65535WithoutWrapping)
{
    Loaded g(Chain(254));
    const TWalk walk = GreedyWalk(*g);
    ASSERT_EQ(walk.Stop, WalkStop::None);
    EXPECT_EQ(WalkLength, 253746u); // 999 * 254
}

TEST(GreedyWalkTotal, SumsTheLoadedWeightsAndKeepsOrigWeights)
{
    std::string text = Chain(17);
    AddTriple(text, 5, 5, 1); // a loop, walked and erased
    Loaded g(text);
    auto loaded = std::make_unique<TGraph>(*g.graph);
    const TWalk walk = GreedyWalk(*g);
    ASSERT_EQ(walk.Stop, WalkStop::None);
    EXPECT_EQ(walk.Path[6], 5); // the loop
    EXPECT_EQ(g.graph->OrigWeights, loaded->OrigWeights);
    EXPECT_EQ(g.graph->Present, loaded->Present);
    EXPECT_EQ(g.graph->EdgeCount, loaded->EdgeCount);
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < walk.Steps; ++k)
        sum += loaded->Weights[walk.Path[k]][walk.Path[k + 1]];
    EXPECT_EQ(WalkLength, sum);
    // Walked cells are erased; every other cell is as loaded.
    auto expected = std::make_unique<TWeightMatrix>(loaded->Weights);
    for (std::size_t k = 0; k < walk.Steps; ++k) {
        (*expected)[walk.Path[k]][walk.Path[k + 1]] = NoEdge;
        (*expected)[walk.Path[k + 1]][walk.Path[k]] = NoEdge;
    }
    EXPECT_EQ(g.graph->Weights, *expected);
    // Path[0] is 0 and no later entry is 0.
    EXPECT_EQ(walk.Path[0], 0);
    for (std::size_t k = 1; k <= walk.Steps; ++k)
        EXPECT_NE(walk.Path[k], 0);
}

// Walks on small graphs, each by both walks: the path, where and why the
// walk stopped (where the query-by-query walk would ask a failing query),
// and the edges it erased.
struct WalkCase {
    const char* name;
    std::string text;
    WalkStop stop;
    std::uint16_t step;
    std::uint16_t vertex;
    std::uint16_t candidate = 0;
    std::vector<std::uint16_t> path{};
    std::vector<std::pair<std::uint16_t, std::uint16_t>> erased{}; // "no edge" both ways afterwards
};

std::string WithRowZero(int weight, std::initializer_list<std::array<int, 3>> triples)
{
    std::string text = RowZero(weight);
    for (const auto& t : triples)
        AddTriple(text, t[0], t[1], t[2]);
    return text;
}

// Row 0 holds one edge: to `absent`, a vertex no triple names, through an
// unset cell; every other cell of row 0 is set to "no edge".
std::string SingleAbsentNeighbourOfZero(int absent)
{
    std::string text;
    for (int c = 1; c < 1000; ++c) {
        if (c != absent)
            AddTriple(text, 0, c, 255);
    }
    return text;
}

// clang-format off
const WalkCase WalkCases[] = {
    // The choice of each step; each walk then ends where its last vertex has
    // no edge left but the one it came by (column 0 is never a candidate).
    {.name = "TiesGoToTheSmallerVertex", .text = WithRowZero(9, {{0, 7, 2}, {0, 5, 2}}),
     .stop = WalkStop::DeadEnd, .step = 2, .vertex = 5, .path = {0, 5}},
    {.name = "WeightZeroBeatsHeavierAnd254IsHeaviest", .text = WithRowZero(254, {{0, 3, 0}, {3, 8, 254}, {3, 9, 255}}),
     .stop = WalkStop::DeadEnd, .step = 3, .vertex = 8, .path = {0, 3, 8}},
    {.name = "LoopOfLightestWeightRepeatsTheVertex", .text = WithRowZero(9, {{0, 1, 1}, {1, 1, 0}, {1, 2, 5}}),
     .stop = WalkStop::DeadEnd, .step = 4, .vertex = 2, .path = {0, 1, 1, 2}, .erased = {{0, 1}, {1, 1}, {1, 2}}},
    {.name = "LoneNeighbourTakenAndErasedBothWays", .text = WithRowZero(9, {{0, 4, 1}, {4, 6, 200}, {6, 2, 7}}),
     .stop = WalkStop::DeadEnd, .step = 4, .vertex = 2, .path = {0, 4, 6, 2}, .erased = {{0, 4}, {4, 6}, {6, 2}}},
    // Failing queries.
    {.name = "DeadEnd", .text = WithRowZero(9, {{0, 1, 1}, {1, 2, 3}}), .stop = WalkStop::DeadEnd, .step = 3, .vertex = 2,
     .path = {0, 1, 2}},
    {.name = "VertexZeroAbsent", .text = "1 2 3 4 5 6", .stop = WalkStop::AbsentVertex, .step = 1, .vertex = 0, .path = {0}},
    // With the end triple: row 0 lists 1..999, cell by cell.
    {.name = "CandidateThreeAbsent", .text = "1 2 3\n", .stop = WalkStop::AbsentCandidate, .step = 1, .vertex = 0,
     .candidate = 3, .path = {0}},
    // The first comparison asks for candidate 2 before candidate 1.
    {.name = "CandidatesOneAndTwoAbsentStopsAtTwo", .text = "5 6 1\n", .stop = WalkStop::AbsentCandidate, .step = 1,
     .vertex = 0, .candidate = 2, .path = {0}},
    {.name = "CandidateOneAbsentAfterTwoPresent", .text = "2 6 1\n", .stop = WalkStop::AbsentCandidate, .step = 1,
     .vertex = 0, .candidate = 1, .path = {0}},
    // A lone neighbour is taken without asking its weight; the stop comes
    // at the next step, at the absent vertex itself.
    {.name = "LoneAbsentNeighbourTaken", .text = SingleAbsentNeighbourOfZero(321), .stop = WalkStop::AbsentVertex,
     .step = 2, .vertex = 321, .path = {0, 321}},
    {.name = "DeadEndLaterOnAChain", .text = WithRowZero(200, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 1, 9}}),
     .stop = WalkStop::DeadEnd, .step = 5, .vertex = 1, .path = {0, 1, 2, 3, 1}},
};
// clang-format on

class GreedyWalkCases : public testing::TestWithParam<WalkCase> {};

TEST_P(GreedyWalkCases, PathAndStopOfBothWalks)
{
    const WalkCase& c = GetParam();
    for (auto walkFunction : {&GreedyWalk, &LiteralGreedyWalk}) {
        SCOPED_TRACE(walkFunction == &GreedyWalk ? "one-pass walk" : "literal walk");
        Loaded g(c.text);
        const TWalk walk = walkFunction(*g);
        EXPECT_EQ(walk.Stop, c.stop);
        EXPECT_EQ(walk.StopStep, c.step);
        EXPECT_EQ(walk.StopVertex, c.vertex);
        EXPECT_EQ(walk.StopCandidate, c.candidate);
        EXPECT_EQ(PathOf(walk), c.path);
        EXPECT_EQ(walk.Steps + 1u, c.step);
        EXPECT_TRUE(g.graph->Failed);
        for (const auto& [u, v] : c.erased) {
            EXPECT_EQ(g.graph->Weights[u][v], NoEdge) << u << "-" << v;
            EXPECT_EQ(g.graph->Weights[v][u], NoEdge) << v << "-" << u;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Graf, GreedyWalkCases, testing::ValuesIn(WalkCases), grevan_test::RowName{});

// Generated graphs of many kinds, each loaded twice: the one-pass walk and
// the literal walk must agree on everything they leave behind.
struct GraphKind {
    const char* name;
    unsigned vertices; // the vertices 1..vertices-1 may get edges
    unsigned density;  // percent of pairs that get an edge
    unsigned weights;  // weights drawn from 0..weights-1 (255 = no edge)
    unsigned loops;    // percent of vertices with a loop
    unsigned absent;   // percent of vertices 1.. left out of every triple
    bool rowZero;      // row 0 set by triples (else only zero cells)
    bool endTriple;    // the text ends with a blank: vertex 0 present
};

// clang-format off
const GraphKind GraphKinds[] = {
    {.name = "Dense", .vertices = 1000, .density = 90, .weights = 255, .loops = 0, .absent = 0, .rowZero = true, .endTriple = true},
    {.name = "DenseSmallClique", .vertices = 120, .density = 95, .weights = 20, .loops = 5, .absent = 0, .rowZero = true, .endTriple = true},
    {.name = "Sparse", .vertices = 1000, .density = 1, .weights = 255, .loops = 0, .absent = 0, .rowZero = true, .endTriple = true},
    {.name = "VerySparseDeadEnds", .vertices = 1000, .density = 0, .weights = 50, .loops = 0, .absent = 0, .rowZero = true, .endTriple = true},
    {.name = "AllTies", .vertices = 300, .density = 30, .weights = 1, .loops = 0, .absent = 0, .rowZero = true, .endTriple = true},
    {.name = "ManyLoops", .vertices = 400, .density = 5, .weights = 30, .loops = 60, .absent = 0, .rowZero = true, .endTriple = true},
    {.name = "MissingVertices", .vertices = 1000, .density = 2, .weights = 255, .loops = 2, .absent = 30, .rowZero = true, .endTriple = true},
    {.name = "VertexZeroAbsent", .vertices = 500, .density = 5, .weights = 255, .loops = 0, .absent = 0, .rowZero = false, .endTriple = false},
    {.name = "RowZeroUnsetCells", .vertices = 1000, .density = 1, .weights = 100, .loops = 0, .absent = 0, .rowZero = false, .endTriple = true},
    {.name = "RowZeroUnsetWithMissing", .vertices = 600, .density = 3, .weights = 100, .loops = 0, .absent = 20, .rowZero = false, .endTriple = true},
    {.name = "NoEdgeWeightsInFile", .vertices = 800, .density = 3, .weights = 256, .loops = 0, .absent = 0, .rowZero = true, .endTriple = true},
};
// clang-format on

std::string GenerateGraph(const GraphKind& kind, std::uint64_t seed)
{
    TestRandom random{seed};
    std::vector<bool> absent(1000, false);
    for (unsigned u = 1; u < 1000; ++u)
        absent[u] = random.Below(100) < kind.absent;
    std::string text;
    auto weight = [&] { return kind.weights == 256 ? random.Below(256) : random.Below(kind.weights); };
    if (kind.rowZero) {
        for (unsigned c = 1; c < 1000; ++c) {
            if (!absent[c])
                AddTriple(text, 0, c, weight());
        }
    }
    for (unsigned u = 1; u < kind.vertices; ++u) {
        if (absent[u])
            continue;
        if (random.Below(100) < kind.loops)
            AddTriple(text, u, u, weight());
        // Every vertex gets at least one edge, so that vertices are present
        // unless they are meant to be absent.
        unsigned linked = 0;
        for (unsigned v = u + 1; v < kind.vertices; ++v) {
            if (!absent[v] && random.Below(100) < kind.density) {
                if (random.Below(2))
                    AddTriple(text, u, v, weight());
                else
                    AddTriple(text, v, u, weight());
                ++linked;
            }
        }
        if (linked == 0) {
            const unsigned v = 1 + random.Below(999);
            if (!absent[v])
                AddTriple(text, u, v, weight());
        }
    }
    if (!kind.endTriple && !text.empty())
        text.pop_back(); // no blank after the last number: no end triple
    return text;
}

class WalkAgreement : public testing::TestWithParam<GraphKind> {};

TEST_P(WalkAgreement, OnePassWalkMatchesLiteralWalk)
{
    const GraphKind& kind = GetParam();
    const int graphs = kind.density >= 90 && kind.vertices == 1000 ? 1 : 4;
    for (int n = 0; n < graphs; ++n) {
        SCOPED_TRACE("graph " + std::to_string(n));
        const std::string text = GenerateGraph(kind, 1000u * static_cast<unsigned>(n) + kind.vertices);
        Loaded fast(text);
        Loaded literal(text);
        const TWalk a = GreedyWalk(*fast);
        const std::uint32_t fastLength = WalkLength;
        const TWalk b = LiteralGreedyWalk(*literal);
        ASSERT_EQ(PathOf(a), PathOf(b));
        EXPECT_EQ(a.Stop, b.Stop);
        EXPECT_EQ(a.StopStep, b.StopStep);
        EXPECT_EQ(a.StopVertex, b.StopVertex);
        EXPECT_EQ(a.StopCandidate, b.StopCandidate);
        EXPECT_EQ(fastLength, WalkLength);
        EXPECT_EQ(fast.graph->Failed, literal.graph->Failed);
        EXPECT_TRUE(fast.graph->Weights == literal.graph->Weights) << "erased cells differ";
        EXPECT_TRUE(fast.graph->OrigWeights == literal.graph->OrigWeights);
    }
}

INSTANTIATE_TEST_SUITE_P(Graf, WalkAgreement, testing::ValuesIn(GraphKinds), grevan_test::RowName{});

} // namespace
