// The chart's zoom without a window: its steps, the texts' sizes from the
// desktop's font, and the smallest size that holds the texts.
#include "ChartZoom.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kalvo_test::PrintTo;

struct ZoomCase {
    std::string name;
    int from;
    int in;
    int out;
};

TEST(ChartZoom, StepsThroughFiftyToThreeHundredPerCentAndStaysAtTheEnds)
{
    // clang-format off
    const ZoomCase cases[] = {
        {.name = "unzoomed",        .from = 100, .in = 110, .out = 90},
        {.name = "the smallest",    .from = 50,  .in = 67,  .out = 50},
        {.name = "the largest",     .from = 300, .in = 300, .out = 250},
        {.name = "between steps",   .from = 105, .in = 110, .out = 100},
        {.name = "below the steps", .from = 20,  .in = 50,  .out = 50},
        {.name = "above the steps", .from = 400, .in = 300, .out = 300},
    };
    // clang-format on
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZoomedIn(c.from), c.in);
        EXPECT_EQ(ZoomedOut(c.from), c.out);
    }
    // Up from the smallest and down from the largest, every step is met once.
    std::vector<int> up = {50};
    while (up.back() != 300)
        up.push_back(ZoomedIn(up.back()));
    EXPECT_EQ(up, std::vector<int>({50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300}));
    std::vector<int> down = {300};
    while (down.back() != 50)
        down.push_back(ZoomedOut(down.back()));
    EXPECT_EQ(down, std::vector<int>(up.rbegin(), up.rend()));
}

TEST(ChartZoom, TextsTakeTheDesktopsSizeTimesTheZoomAndTheTitleAFifthMore)
{
    EXPECT_DOUBLE_EQ(ChartTextSizes(9, 100).text, 9);
    EXPECT_DOUBLE_EQ(ChartTextSizes(9, 100).title, 10.8);
    EXPECT_DOUBLE_EQ(ChartTextSizes(16, 150).text, 24);
    EXPECT_DOUBLE_EQ(ChartTextSizes(16, 150).title, 28.8);
    EXPECT_DOUBLE_EQ(ChartTextSizes(10, 50).text, 5);
    // A platform that tells no size in points.
    EXPECT_DOUBLE_EQ(ChartTextSizes(-1, 100).text, 9);
    EXPECT_DOUBLE_EQ(ChartTextSizes(0, 200).text, 18);
}

TEST(ChartZoom, TheSmallestSizeKeepsItsFloorAndGrowsWithEachText)
{
    const ClientSize floor = SmallestChartClient(6, 7);
    EXPECT_EQ(floor.width, 440);
    EXPECT_EQ(floor.height, 356);
    EXPECT_EQ(SmallestChartClient(8, 10).width, 440);
    EXPECT_EQ(SmallestChartClient(8, 10).height, 356);
    // The sizes the texts were measured to need in every view and order, at
    // 100 %, 200 % and 300 % of 9 points (12, 24 and 36 pixels, the title
    // 14, 29 and 43): each is met.
    EXPECT_GE(SmallestChartClient(12, 14).width, 538);
    EXPECT_GE(SmallestChartClient(12, 14).height, 375);
    EXPECT_GE(SmallestChartClient(24, 29).width, 1066);
    EXPECT_GE(SmallestChartClient(24, 29).height, 607);
    EXPECT_GE(SmallestChartClient(36, 43).width, 1557);
    EXPECT_GE(SmallestChartClient(36, 43).height, 838);
    // The designed 640 x 440 holds the desktop's usual 9 points.
    EXPECT_LE(SmallestChartClient(12, 14).width, 640);
    EXPECT_LE(SmallestChartClient(12, 14).height, 440);
    // The width follows the title, the height the other texts.
    EXPECT_GT(SmallestChartClient(20, 30).width, SmallestChartClient(20, 24).width);
    EXPECT_EQ(SmallestChartClient(20, 30).height, SmallestChartClient(20, 24).height);
    EXPECT_GT(SmallestChartClient(24, 24).height, SmallestChartClient(20, 24).height);
}

} // namespace
