// The three queries the walk sees the graph through.
#include "CaseTable.h"
#include "Graf.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using grevan_test::PrintTo;

// Vertex 1: a loop, edges to 4 and 9, an edge of weight 255 to 6 (no edge);
// vertex 0: present through the end triple, row 0 mostly zero cells;
// vertex 500 and 3 absent.
const char* const QueryGraph = "1 1 3\n9 1 8\n1 4 2\n1 6 -1\n0 7 4\n";

// Selects which of the three queries a table row calls. One table serves all three because two
// 16-bit arguments are enough for any of them.
enum class Query { Degree, NeighbourAt, EdgeWeight };

struct QueryCase {
    const char* name;
    Query query;
    std::array<std::uint16_t, 2> args; // v for Degree; v, k for NeighbourAt; u, v for EdgeWeight
    int result;                        // expected result (any value when it fails)
    bool fails = false;                // expected to set Failed
};

// clang-format off
const QueryCase QueryCases[] = {
    {.name = "DegreeCountsLoop", .query = Query::Degree, .args = {1, 0}, .result = 3},
    {.name = "DegreeNeverCountsColumnZero", .query = Query::Degree, .args = {7, 0}, .result = 0},
    {.name = "DegreeOfVertexZeroCountsZeroCells", .query = Query::Degree, .args = {0, 0}, .result = 999},
    {.name = "DegreeOfAbsentVertexFails", .query = Query::Degree, .args = {3, 0}, .result = 0, .fails = true},
    {.name = "DegreeBeyondLastVertexFails", .query = Query::Degree, .args = {1000, 0}, .result = 0, .fails = true},
    {.name = "NeighbourZeroIsZero", .query = Query::NeighbourAt, .args = {1, 0}, .result = 0},
    {.name = "NeighbourZeroOfVertexWithoutEdges", .query = Query::NeighbourAt, .args = {7, 0}, .result = 0},
    {.name = "FirstNeighbourIsTheLoop", .query = Query::NeighbourAt, .args = {1, 1}, .result = 1},
    {.name = "NeighboursInColumnOrder", .query = Query::NeighbourAt, .args = {1, 2}, .result = 4},
    {.name = "LastNeighbour", .query = Query::NeighbourAt, .args = {1, 3}, .result = 9},
    {.name = "NeighbourPastDegreeFails", .query = Query::NeighbourAt, .args = {1, 4}, .result = 0, .fails = true},
    {.name = "NeighbourOfDeadEndFails", .query = Query::NeighbourAt, .args = {7, 1}, .result = 0, .fails = true},
    {.name = "NeighbourOfAbsentVertexFails", .query = Query::NeighbourAt, .args = {500, 0}, .result = 0, .fails = true},
    {.name = "ZeroCellOfRowZeroIsANeighbour", .query = Query::NeighbourAt, .args = {0, 2}, .result = 2},
    {.name = "EdgeWeight", .query = Query::EdgeWeight, .args = {9, 1}, .result = 8},
    {.name = "EdgeWeightOfLoop", .query = Query::EdgeWeight, .args = {1, 1}, .result = 3},
    {.name = "EdgeWeightOfNoEdge", .query = Query::EdgeWeight, .args = {1, 6}, .result = 255},
    {.name = "EdgeWeightBetweenUnlinkedVertices", .query = Query::EdgeWeight, .args = {4, 9}, .result = 255},
    {.name = "EdgeWeightOfZeroCell", .query = Query::EdgeWeight, .args = {0, 4}, .result = 0},
    {.name = "EdgeWeightOfCellZeroZero", .query = Query::EdgeWeight, .args = {0, 0}, .result = 255},
    {.name = "EdgeWeightToAbsentVertexFails", .query = Query::EdgeWeight, .args = {0, 3}, .result = 255, .fails = true},
    {.name = "EdgeWeightFromAbsentVertexFails", .query = Query::EdgeWeight, .args = {3, 1}, .result = 255, .fails = true},
};
// clang-format on

class Queries : public testing::TestWithParam<QueryCase> {};

// Each row loads its own graph, so a Failed set by one row cannot reach the next.
TEST_P(Queries, AnswerAndFailedFlag)
{
    const QueryCase& c = GetParam();
    auto graph = FreshGraph();
    // The text ends in a line feed, so the load stores one more triple, 0 0 0, which adds no edge
    // at cell [0][0]. The weight -1 is stored as 255, the same value as NoEdge: vertex 6 becomes
    // present but gets no edge.
    LoadBytes(*graph, QueryGraph);
    // Taken after the load and before the query, so that a difference below can only come from the
    // query.
    auto before = std::make_unique<TGraph>(*graph);

    // The last branch takes whatever is neither Degree nor NeighbourAt, so a new Query value would
    // run EdgeWeight until it gets a branch here. Degree ignores args[1].
    const int result = c.query == Query::Degree        ? Degree(*graph, c.args[0])
                       : c.query == Query::NeighbourAt ? NeighbourAt(*graph, c.args[0], c.args[1])
                                                       : EdgeWeight(*graph, c.args[0], c.args[1]);
    EXPECT_EQ(graph->Failed, c.fails);
    // The value a failing query returns is not pinned; the 0 or 255 in those rows is only a
    // filler.
    if (!c.fails) {
        EXPECT_EQ(result, c.result);
    }
    // The queries change nothing but Failed.
    EXPECT_EQ(graph->Weights, before->Weights);
    EXPECT_EQ(graph->OrigWeights, before->OrigWeights);
    EXPECT_EQ(graph->Present, before->Present);
}

INSTANTIATE_TEST_SUITE_P(Graf, Queries, testing::ValuesIn(QueryCases), grevan_test::RowName{});

TEST(QueriesFailed, NothingResetsIt)
{
    auto graph = FreshGraph();
    LoadBytes(*graph, QueryGraph);
    // No triple names vertex 3, so this query sets Failed; its answer does not matter.
    Degree(*graph, 3);
    ASSERT_TRUE(graph->Failed);
    // Valid queries still answer correctly while Failed is set: vertex 1 has the neighbours 1, 4
    // and 9, and the triple "1 4 2" gives the weight 2.
    EXPECT_EQ(Degree(*graph, 1), 3);
    EXPECT_EQ(EdgeWeight(*graph, 1, 4), 2);
    EXPECT_TRUE(graph->Failed);
}

// NeighbourAt against a direct count on rows of every density.
TEST(QueriesRows, NeighbourAtListsTheRowInColumnOrder)
{
    auto graph = FreshGraph();
    TestRandom random{7};
    std::string text;
    for (int u = 1; u < 1000; u += 37) {
        // From 0 to 100: at 0 the row draws no triples of its own, at 100 it draws one for every
        // column, since Below(100) is at most 99.
        const unsigned density = random.Below(101);
        for (int v = 1; v < 1000; ++v) {
            // Weights stop at 254, so no triple stores NoEdge by chance. A triple also fills the
            // mirrored cell [v][u], so a tested row can gain edges drawn for another one.
            if (random.Below(100) < density)
                AddTriple(text, u, v, random.Below(255));
        }
    }
    LoadBytes(*graph, text);
    for (std::uint16_t u = 1; u < 1000; u += 37) {
        // Built from the loaded matrix and not from the drawn triples, because mirrored cells and
        // repeated pairs change what a row holds.
        std::vector<std::uint16_t> expected;
        // Column 0 is left out as Degree leaves it out: its cells start as 0, which is not NoEdge,
        // and would add a false neighbour.
        for (std::uint16_t c = 1; c < 1000; ++c) {
            if (graph->Weights[u][c] != NoEdge)
                expected.push_back(c);
        }
        // Checked first, so that the loop below asks only for neighbours that exist and covers all
        // of them.
        ASSERT_EQ(Degree(*graph, u), expected.size()) << u;
        // Neighbours count from 1, as number 0 just answers 0. For a row with the neighbours 1, 4
        // and 9, k = 2 asks for number 3 and expects 9.
        for (std::size_t k = 0; k < expected.size(); ++k)
            ASSERT_EQ(NeighbourAt(*graph, u, static_cast<std::uint16_t>(k + 1)), expected[k]) << u;
    }
    // Holds only if each tested vertex was present and no query asked past its degree.
    EXPECT_FALSE(graph->Failed);
}

} // namespace
