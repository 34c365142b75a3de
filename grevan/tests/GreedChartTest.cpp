// The chart's figures against the walk and the tree worked out their own
// way: the walk's weights read off its path, their sums in 64 bits against
// WalkLength and against PrimSpanningForest's weight; the circle by its
// geometry; the axes, the picture's name and SVG size by known answers.
#include "GreedChart.h"
#include "ChartPicture.h"
#include "SpanningForest.h"

#include "CaseTable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>

namespace {

using grevan_test::PrintTo;

// The graph is held through a pointer, so returning a Walked by value moves only the pointer and
// the graph stays at its address.
struct Walked {
    std::unique_ptr<TGraph> graph = FreshGraph();
    TWalk walk{};
};

// The load's details are dropped and its outcome is not checked here. The walk's length is not
// returned either: a caller that needs it reads WalkLength before another walk is made.
Walked LoadAndWalk(const std::string& text)
{
    Walked run;
    TLoadDetails details;
    LoadGraph(*run.graph, GraphBytes(text), details);
    run.walk = GreedyWalk(*run.graph);
    return run;
}

// Every vertex 1..999 present (so the walk leaves vertex 0), a chain of
// weight 1..6 and random chords; ends with the end triple.
std::string WalkableText(std::uint64_t seed)
{
    // A fixed seed gives the same graph on each run, so a failure can be repeated from the seed in
    // the trace.
    TestRandom random{seed};
    std::string text;
    // v stops at 998, whose triple names 999; the 998 chain edges alone connect all of 1..999.
    for (unsigned v = 1; v < 999; ++v)
        AddTriple(text, v, v + 1, 1 + random.Below(6));
    // A chord may join a vertex to itself or fall on a pair that already has an edge.
    for (unsigned k = 0; k < 3000; ++k)
        AddTriple(text, 1 + random.Below(999), 1 + random.Below(999), random.Below(254));
    return text + " ";
}

std::uint64_t Sum(const std::vector<std::uint8_t>& weights)
{
    // Summed in 64 bits because the weights are bytes: 200 and 100 must give 300, not 44.
    std::uint64_t sum = 0;
    for (const std::uint8_t w : weights)
        sum += w;
    return sum;
}

// The ASSERT leaves only this helper; the calling test goes on after a failure here.
void ExpectRunningTotals(const TStepSeries& series)
{
    ASSERT_EQ(series.Total.size(), series.Weight.size());
    // std::partial_sum adds in the type of its input's elements, so the bytes are widened first;
    // over the bytes themselves the totals would wrap at 256.
    std::vector<std::uint64_t> totals(series.Weight.begin(), series.Weight.end());
    std::partial_sum(totals.begin(), totals.end(), totals.begin());
    EXPECT_EQ(series.Total, totals);
}

TEST(GreedChartSeries, TheWalksStepsAndPrimsEdgesOnGraphsTheWalkCrosses)
{
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Walked run = LoadAndWalk(WalkableText(seed));
        // Guards the checks below: on a walk that stopped at once they would compare next to
        // nothing.
        ASSERT_GT(run.walk.Steps, 100);
        // Copied before the chart and the tree are worked out, so the expected sum is the one the
        // walk left.
        const std::uint32_t walked = WalkLength;
        const TGreedChart chart = GreedChart(*run.graph, run.walk);
        ASSERT_EQ(chart.Walk.Weight.size(), run.walk.Steps);
        for (std::size_t i = 0; i < run.walk.Steps; ++i) {
            // Steps edges join Steps + 1 vertices, so Path[i + 1] is still in range at the last
            // step.
            const std::uint16_t a = run.walk.Path[i];
            const std::uint16_t b = run.walk.Path[i + 1];
            EXPECT_EQ(chart.Walk.Weight[i], run.graph->OrigWeights[b][a]) << "step " << i + 1;
        }
        EXPECT_EQ(Sum(chart.Walk.Weight), walked);
        ExpectRunningTotals(chart.Walk);
        const TSpanningForest forest = PrimSpanningForest(*run.graph);
        EXPECT_EQ(Sum(chart.Prim.Weight), forest.Weight);
        // A forest of k trees on n vertices has n - k edges; n is 1000 here, 1..999 from the chain
        // and 0 from the end triple.
        EXPECT_EQ(chart.Prim.Weight.size(), 1000u - forest.Components);
        ExpectRunningTotals(chart.Prim);
        EXPECT_EQ(chart.Trees, forest.Components);
        EXPECT_FALSE(chart.Circle);
    }
}

TEST(GreedChartSeries, TheDefaultGraph)
{
    auto graph = FreshGraph();
    LoadFile(*graph, GREVAN_DATA_DIR "/gm1000.08");
    const TWalk walk = GreedyWalk(*graph);
    const TGreedChart chart = GreedChart(*graph, walk);
    // The last running total is the whole length. The larger of the two, 1074, needs the axis up
    // to 1200.
    EXPECT_EQ(chart.Walk.Total.back(), 1074u);
    EXPECT_EQ(chart.Prim.Total.back(), 1018u);
    EXPECT_EQ(chart.Walk.Weight.size(), 999u);
    EXPECT_EQ(chart.Prim.Weight.size(), 999u);
    EXPECT_EQ(chart.Steps, (TAxisScale{1000, 100}));
    EXPECT_EQ(chart.Totals, (TAxisScale{1200, 200}));
    EXPECT_EQ(StepsTitle(chart), "Mohó bejárás: 999 lépés, hossza 1074; Prim-algoritmus: 999 él, a fa hossza 1018");
}

// A graph of n present vertices 1..n in a ring of weight 1.
std::string Ring(unsigned n)
{
    std::string text;
    // v % n + 1 closes the ring: with n = 5, vertex 5 goes to 5 % 5 + 1 = 1. With n = 1 the only
    // triple is 1 1 1, which still makes vertex 1 present.
    for (unsigned v = 1; v <= n; ++v)
        AddTriple(text, v, v % n + 1, 1);
    // Takes off what AddTriple wrote after the last number. With a separator left there the end
    // triple would be read and vertex 0 would count as present, one more than n.
    text.pop_back();
    return text;
}

struct CircleCase {
    const char* name;
    unsigned ring;
    bool circle;
};
// 30 and 31 stand on the two sides of the limit; one vertex is the smallest circle, with no tree
// edge.
const CircleCase CircleCases[] = {
    {.name = "OneVertex", .ring = 1, .circle = true},
    {.name = "ThirtyVertices", .ring = 30, .circle = true},
    {.name = "ThirtyOneVertices", .ring = 31, .circle = false},
    {.name = "AHundred", .ring = 100, .circle = false},
};

class GreedChartCircle : public testing::TestWithParam<CircleCase> {};

TEST_P(GreedChartCircle, OnlyUpToThirtyPresentVertices)
{
    const CircleCase& row = GetParam();
    Walked run = LoadAndWalk(Ring(row.ring));
    const TGreedChart chart = GreedChart(*run.graph, run.walk);
    EXPECT_EQ(chart.Present, row.ring);
    // Has to be an ASSERT: the layout is dereferenced below.
    ASSERT_EQ(chart.Circle.has_value(), row.circle);
    if (!row.circle)
        return;
    const TCircleLayout& circle = *chart.Circle;
    ASSERT_EQ(circle.Vertices.size(), row.ring);
    ASSERT_EQ(circle.Places.size(), row.ring);
    // The vertices come in increasing order, each at distance 1 from the centre; the tolerance
    // allows for rounding in the sine and cosine.
    for (std::size_t k = 0; k < row.ring; ++k) {
        EXPECT_EQ(circle.Vertices[k], k + 1);
        EXPECT_NEAR(std::hypot(circle.Places[k].X, circle.Places[k].Y), 1.0, 1e-12);
    }
    // The first vertex is at the top, so Y grows upwards.
    EXPECT_NEAR(circle.Places[0].Y, 1.0, 1e-12);
    // Vertex 0 is absent (no end triple): the walk stops at once, and its
    // start is no place on the circle.
    EXPECT_TRUE(circle.Walk.empty());
    // The ring is connected, so its tree has one edge fewer than it has vertices, and none for the
    // ring of one.
    EXPECT_EQ(circle.Tree.size(), row.ring - 1);
}
INSTANTIATE_TEST_SUITE_P(GreedChart, GreedChartCircle, testing::ValuesIn(CircleCases), grevan_test::RowName{});

TEST(GreedChartCircle, ClockwiseWithTheTreesEdgesAndTheWalksStart)
{
    // 0 is present through the end triple; its row's unset cells name
    // absent vertices, so the walk stops at its first step.
    Walked run = LoadAndWalk("1 2 5\n2 3 1\n3 4 2\n1 4 9\n2 4 3\n");
    const TGreedChart chart = GreedChart(*run.graph, run.walk);
    ASSERT_TRUE(chart.Circle);
    const TCircleLayout& circle = *chart.Circle;
    EXPECT_EQ(circle.Vertices, (std::vector<std::uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_GT(circle.At(1).X, 0.0); // the second vertex right of the top
    EXPECT_NEAR(circle.At(0).X, 0.0, 1e-12);
    // A present start is listed even when no step follows, so the list has one more entry than the
    // walk has edges.
    EXPECT_EQ(circle.Walk, (std::vector<std::uint16_t>{0}));
    // Prim's tree: every cell [0][c] to a present vertex weighs 0.
    std::set<std::pair<int, int>> tree;
    // An edge may be listed from either end, so each pair is put smaller first before comparing.
    for (const auto& [a, b] : circle.Tree)
        tree.insert({std::min(a, b), std::max(a, b)});
    // The cells from 0 weigh 0 and the triples' edges at least 1, so the lightest tree is the star
    // around 0.
    EXPECT_EQ(tree, (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(CircleTitle(chart), "A gráf 5 csúcsa körön: a bejárás 0 éle és a feszítőfa 4 éle");
}

struct AxisCase {
    const char* name;
    std::uint64_t largest;
    TAxisScale axis;
};
// The step is the smallest of 1, 2 or 5 times a power of ten that covers the value in at most ten
// ticks. For 254, 20 would need 13 ticks and 50 needs 6, so the axis ends at 300; 10 still fits
// steps of 1, 11 needs 2. A largest value of 0 still gets an axis of length 1.
const AxisCase AxisCases[] = {
    {.name = "Nothing", .largest = 0, .axis = {1, 1}},
    {.name = "Seven", .largest = 7, .axis = {7, 1}},
    {.name = "Ten", .largest = 10, .axis = {10, 1}},
    {.name = "Eleven", .largest = 11, .axis = {12, 2}},
    {.name = "HeaviestWeight", .largest = 254, .axis = {300, 50}},
    {.name = "FullWalk", .largest = 999, .axis = {1000, 100}},
    {.name = "DefaultWalk", .largest = 1074, .axis = {1200, 200}},
    {.name = "LongestWalk", .largest = 999u * 254u, .axis = {300000, 50000}},
};

class GreedChartAxis : public testing::TestWithParam<AxisCase> {};

TEST_P(GreedChartAxis, AboutTenTicksOfOneTwoOrFive)
{
    EXPECT_EQ(AxisFor(GetParam().largest), GetParam().axis);
}
INSTANTIATE_TEST_SUITE_P(GreedChart, GreedChartAxis, testing::ValuesIn(AxisCases), grevan_test::RowName{});

struct PictureCase {
    const char* name;
    const char* file;
    const char* chosen;
    std::optional<TPicture> picture;
};
// An extension in the name wins over the chosen filter, in capitals too, and the name keeps its
// spelling. The dot in the folder a.d is no extension, so the filter's is added; an unknown one
// gives no picture.
const PictureCase PictureCases[] = {
    {.name = "Png", .file = "/a/b.png", .chosen = "svg", .picture = TPicture{"/a/b.png", PictureKind::Png}},
    {.name = "SvgInCapitals", .file = "B.SVG", .chosen = "png", .picture = TPicture{"B.SVG", PictureKind::Svg}},
    {.name = "NoExtension", .file = "/a.d/kep", .chosen = "svg", .picture = TPicture{"/a.d/kep.svg", PictureKind::Svg}},
    {.name = "OtherExtension", .file = "kep.jpg", .chosen = "png", .picture = std::nullopt},
};

class ChartPictureName : public testing::TestWithParam<PictureCase> {};

TEST_P(ChartPictureName, TheExtensionOrTheChosenFilters)
{
    const PictureCase& row = GetParam();
    const std::optional<TPicture> picture = ChoosePicture(row.file, row.chosen);
    ASSERT_EQ(picture.has_value(), row.picture.has_value());
    if (picture) {
        EXPECT_EQ(picture->FileName, row.picture->FileName);
        EXPECT_EQ(picture->Kind, row.picture->Kind);
    }
}
INSTANTIATE_TEST_SUITE_P(GreedChart, ChartPictureName, testing::ValuesIn(PictureCases), grevan_test::RowName{});

TEST(ChartPicture, SvgSizeInPixels)
{
    // The millimetre sizes are replaced in the svg tag only: the viewBox and the later
    // stroke-width stay as they were.
    EXPECT_EQ(SvgInPixels(R"(<?xml?><svg width="200mm" height="100mm" viewBox="0 0 7 5"><g stroke-width="2"/>)", 7, 5),
              R"(<?xml?><svg viewBox="0 0 7 5" width="7px" height="5px"><g stroke-width="2"/>)");
    EXPECT_EQ(SvgInPixels("<svg>", 3, 4), R"(<svg width="3px" height="4px">)");
    EXPECT_EQ(SvgInPixels("not a picture", 3, 4), "not a picture");
}

TEST(GreedChartText, DescriptionIsTheTitleAndOneLinePerSeries)
{
    // The third field makes the count one of edges (él) instead of points (pont). No line feed
    // follows the last series.
    EXPECT_EQ(ChartDescription("Cím", {{"Csúcsok", 4}, {"A bejárás élei", 0, true}}),
              "Cím\nCsúcsok: 4 pont\nA bejárás élei: 0 él");
}

} // namespace
