// The salesman's path against a brute force over every order of the
// vertices (up to 9): Held-Karp equals it, the greedy path and its 2-opt and
// Or-opt betterings never beat it, and each is a path along given edges; the
// greedy path against nearest neighbours picked by hand; small fixtures
// built from short graph texts.
#include "SalesmanPath.h"

#include "CaseTable.h"
#include "LessonText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>

namespace {

using grevan_test::PrintTo;

TGivenEdges EdgesOf(const std::string& text)
{
    auto graph = FreshGraph();
    TLoadDetails details;
    LoadGraph(*graph, GraphBytes(text), details);
    return GivenEdges(*graph, details);
}

// The shortest path over every order of the vertices; nullopt if none.
std::optional<std::uint64_t> BruteForce(const TGivenEdges& edges)
{
    std::vector<std::uint16_t> order = edges.Vertices;
    std::optional<std::uint64_t> best;
    do {
        if (order.size() > 1 && order.front() > order.back())
            continue; // the same path backwards
        if (const auto length = PathLength(edges, order))
            best = std::min(best.value_or(UINT64_MAX), *length);
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

// `path` visits every vertex once along given edges, and weighs `length`.
void ExpectPath(const TGivenEdges& edges, const std::vector<std::uint16_t>& path, std::uint64_t length)
{
    std::vector<std::uint16_t> sorted = path;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, edges.Vertices);
    EXPECT_EQ(PathLength(edges, path), std::optional<std::uint64_t>(length));
}

std::string RandomText(TestRandom& random, unsigned n, unsigned perCent, unsigned maxWeight)
{
    std::string text;
    for (unsigned u = 1; u <= n; ++u)
        for (unsigned v = u + 1; v <= n; ++v)
            if (random.Below(100) < perCent)
                AddTriple(text, u, v, random.Below(maxWeight + 1));
    AddTriple(text, 1, 1, 0); // a loop, never an edge of the path
    text.pop_back();          // no end triple: vertex 0 stays absent
    return text;
}

TEST(SalesmanPath, AgreesWithBruteForceUpToNineVertices)
{
    TestRandom random{31};
    int retried = 0;
    for (int round = 0; round < 60; ++round) {
        const unsigned n = 2 + random.Below(8);
        const TGivenEdges edges = EdgesOf(RandomText(random, n, 40 + random.Below(61), round % 2 ? 9 : 200));
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(edges.Vertices.size()) + " vertices");
        const std::optional<std::uint64_t> brute = BruteForce(edges);
        EXPECT_EQ(HeldKarp(edges), brute);
        const TSalesmanPath path = SalesmanPath(edges);
        if (!brute) {
            EXPECT_FALSE(path.Found);
            continue;
        }
        if (!path.Found) {
            // Greed may be stuck from every start; then it tried them all.
            EXPECT_TRUE(path.Attempts == 0 || path.Attempts == edges.Vertices.size());
            continue;
        }
        retried += path.Attempts > 1;
        ExpectPath(edges, path.Greedy, path.GreedyLength);
        ExpectPath(edges, path.Improved, path.ImprovedLength);
        EXPECT_GE(path.ImprovedLength, *brute);
        EXPECT_LE(path.ImprovedLength, path.GreedyLength);
        // 2-opt alone, from the greedy path, never below the optimum either.
        std::vector<std::uint16_t> twoOpt = path.Greedy;
        const std::uint64_t length = TwoOpt(edges, twoOpt);
        ExpectPath(edges, twoOpt, length);
        EXPECT_GE(length, *brute);
    }
    EXPECT_GT(retried, 0) << "some graph where greed is stuck from its first start";
}

TEST(SalesmanPath, GreedyStepsAreTheNearestUnvisited)
{
    TestRandom random{8};
    for (int round = 0; round < 20; ++round) {
        const TGivenEdges edges = EdgesOf(RandomText(random, 5 + random.Below(30), 100, 20));
        const TSalesmanPath path = GreedySalesmanPath(edges);
        ASSERT_TRUE(path.Found) << "a complete graph";
        std::set<std::uint16_t> visited{path.Greedy[0]};
        for (std::size_t i = 1; i < path.Greedy.size(); ++i) {
            int best = NoEdge, at = -1;
            for (const std::uint16_t v : edges.Vertices)
                if (!visited.count(v) && edges.At(path.Greedy[i - 1], v) < best)
                    best = edges.At(path.Greedy[i - 1], v), at = v;
            ASSERT_EQ(path.Greedy[i], at) << "step " << i;
            visited.insert(path.Greedy[i]);
        }
    }
}

TEST(SalesmanPath, Fixtures)
{
    // 2 has one edge, so the path starts there; 1-3 is the heavy way round.
    TSalesmanPath path = SalesmanPath(EdgesOf("1 2 1 1 3 9 1 4 1 3 4 1"));
    ASSERT_TRUE(path.Found);
    EXPECT_EQ(path.Start, 2);
    EXPECT_EQ(path.Greedy, (std::vector<std::uint16_t>{2, 1, 4, 3}));
    EXPECT_EQ(path.GreedyLength, 3u);

    // A star: three vertices with one edge each, so there is no such path.
    path = SalesmanPath(EdgesOf("1 2 1 1 3 1 1 4 1"));
    EXPECT_FALSE(path.Found);
    EXPECT_EQ(path.Attempts, 0);

    // Two pieces.
    EXPECT_FALSE(SalesmanPath(EdgesOf("1 2 1 3 4 1")).Found);

    // Cells of row 0 that no triple set are no edges: 0 reaches 2 and 3
    // only through 1 (the end triple's loop at 0 is no edge either).
    const TGivenEdges edges = EdgesOf("0 1 5 1 2 3 2 3 1\n");
    EXPECT_EQ(edges.Vertices, (std::vector<std::uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(edges.At(0, 2), NoEdge);
    EXPECT_EQ(HeldKarp(edges), std::optional<std::uint64_t>(9));
    EXPECT_EQ(SalesmanPath(edges).ImprovedLength, 9u);

    // One vertex: a path of length 0.
    EXPECT_EQ(HeldKarp(EdgesOf("5 5 3")), std::optional<std::uint64_t>(0));
    EXPECT_EQ(SalesmanPath(EdgesOf("5 5 3")).GreedyLength, 0u);
}

TEST(HeldKarp, AtItsLimitAndBeyond)
{
    // A chain 1-2-...-n of weight 1 among edges of weight 9 between every
    // other pair: the chain, n - 1, is the shortest path.
    const auto text = [](unsigned n) {
        std::string t;
        for (unsigned u = 1; u <= n; ++u)
            for (unsigned v = u + 1; v <= n; ++v)
                AddTriple(t, u, v, v == u + 1 ? 1 : 9);
        t.pop_back();
        return t;
    };
    EXPECT_EQ(HeldKarp(EdgesOf(text(HeldKarpLimit))), std::optional<std::uint64_t>(HeldKarpLimit - 1));
    EXPECT_EQ(HeldKarp(EdgesOf(text(HeldKarpLimit + 1))), std::nullopt) << "too many vertices";
    const TSalesmanPath path = SalesmanPath(EdgesOf(text(40)));
    EXPECT_EQ(path.ImprovedLength, 39u) << "greed from the chain's end follows it";
}

TEST(SalesmanPath, TwoOptUntanglesACrossing)
{
    // On a square 1-2-3-4 with light sides (1) and heavy diagonals (8), the
    // path 1-3-2-4 crosses itself; one reversal gives 1-2-3-4.
    const TGivenEdges edges = EdgesOf("1 2 1 2 3 1 3 4 1 4 1 1 1 3 8 2 4 8");
    std::vector<std::uint16_t> path{1, 3, 2, 4};
    EXPECT_EQ(TwoOpt(edges, path), 3u);
    std::vector<std::uint16_t> moved{1, 3, 2, 4};
    EXPECT_LT(OrOpt(edges, moved), 17u);
}

// A stop request already set ends every long loop of the lesson at its
// first look, by TStopped: the walk from every start, the greedy path's
// starts, 2-opt's and Or-opt's passes, and the lesson as a whole.
struct StopCase {
    const char* name;
    std::function<void(const std::atomic<bool>& stop)> run;
};

const TGivenEdges& Square()
{
    static const TGivenEdges edges = EdgesOf("1 2 1 2 3 1 3 4 1 4 1 1 1 3 8 2 4 8");
    return edges;
}

const StopCase StopCases[] = {
    {"EveryStart",
     [](const std::atomic<bool>& stop) {
         auto graph = FreshGraph();
         LoadBytes(*graph, "1 2 5 2 3 4");
         WalkFromEveryStart(*graph, stop);
     }},
    {"GreedyPath", [](const std::atomic<bool>& stop) { GreedySalesmanPath(Square(), stop); }},
    {"SalesmanPath", [](const std::atomic<bool>& stop) { SalesmanPath(Square(), stop); }},
    {"TwoOpt",
     [](const std::atomic<bool>& stop) {
         std::vector<std::uint16_t> path{1, 3, 2, 4};
         TwoOpt(Square(), path, stop);
     }},
    {"OrOpt",
     [](const std::atomic<bool>& stop) {
         std::vector<std::uint16_t> path{1, 3, 2, 4};
         OrOpt(Square(), path, stop);
     }},
    {"Lesson",
     [](const std::atomic<bool>& stop) {
         auto graph = FreshGraph();
         TLoadDetails details;
         LoadGraph(*graph, GraphBytes("1 2 5 2 3 4"), details);
         const TWalk walk = GreedyWalk(*graph);
         ComputeLesson(*graph, details, walk, stop);
     }},
};

class LessonStop : public testing::TestWithParam<StopCase> {};

TEST_P(LessonStop, SetRequestThrowsStoppedAndUnsetRunsToTheEnd)
{
    const std::atomic<bool> stop = true;
    EXPECT_THROW(GetParam().run(stop), TStopped);
    EXPECT_NO_THROW(GetParam().run(NeverStop));
}

INSTANTIATE_TEST_SUITE_P(Salesman, LessonStop, testing::ValuesIn(StopCases), grevan_test::RowName{});

} // namespace
