// PlaceInside: the place for a window's outer frame within the screen's
// available area, one table of cases by kind of place.
#include "ScreenPlace.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
// GoogleTest prints points in failure messages through this.
void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}
QT_END_NAMESPACE

namespace {

struct PlaceCase {
    const char* name;
    QRect outer;
    QRect available;
    QPoint expected;
};

// A 1024 x 768 screen whole, one of 1920 x 1080 at scale 2 (960 x 540 in
// Qt's pixels) with a panel of 27 along its top, and a second screen left of
// the first one.
const QRect Screen1024(0, 0, 1024, 768);
const QRect Scaled(0, 27, 960, 513);
const QRect LeftScreen(-1280, 0, 1280, 1024);

// clang-format off
const PlaceCase PlaceCases[] = {
    // Inside: the place stays exact.
    {.name = "CentredMainWindow", .outer = QRect(258, 222, 508, 324), .available = Screen1024, .expected = QPoint(258, 222)},
    {.name = "CornerAt1And1", .outer = QRect(1, 1, 472, 467), .available = Screen1024, .expected = QPoint(1, 1)},
    {.name = "TouchingAllFourEdges", .outer = QRect(0, 0, 1024, 768), .available = Screen1024, .expected = QPoint(0, 0)},
    {.name = "TouchingTheBottomRight", .outer = QRect(624, 368, 400, 400), .available = Screen1024, .expected = QPoint(624, 368)},
    {.name = "OnTheLeftScreen", .outer = QRect(-1000, 100, 400, 300), .available = LeftScreen, .expected = QPoint(-1000, 100)},
    // Outside but fitting: moved the least distance, each dimension alone.
    {.name = "PastTheRightEdge", .outer = QRect(550, 1, 392, 427), .available = QRect(0, 0, 800, 600), .expected = QPoint(408, 1)},
    {.name = "PastTheBottomEdge", .outer = QRect(1, 300, 472, 467), .available = Scaled, .expected = QPoint(1, 73)},
    {.name = "UnderTheTopPanel", .outer = QRect(550, 1, 392, 427), .available = Scaled, .expected = QPoint(550, 27)},
    {.name = "LeftOfTheArea", .outer = QRect(-20, 100, 300, 200), .available = Screen1024, .expected = QPoint(0, 100)},
    {.name = "PastTwoEdges", .outer = QRect(900, 700, 300, 200), .available = Screen1024, .expected = QPoint(724, 568)},
    {.name = "OnTheWrongScreen", .outer = QRect(100, 100, 400, 300), .available = LeftScreen, .expected = QPoint(-400, 100)},
    // Larger than the area: its left or top edge on the area's.
    {.name = "WiderThanTheArea", .outer = QRect(300, 100, 1100, 300), .available = Screen1024, .expected = QPoint(0, 100)},
    {.name = "TallerThanTheArea", .outer = QRect(100, -50, 300, 800), .available = Scaled, .expected = QPoint(100, 27)},
    {.name = "LargerBothWays", .outer = QRect(-10, -10, 2000, 2000), .available = Scaled, .expected = QPoint(0, 27)},
    {.name = "OnePixelTooWide", .outer = QRect(0, 0, 1025, 100), .available = Screen1024, .expected = QPoint(0, 0)},
    // No area to place in: nothing moves.
    {.name = "EmptyArea", .outer = QRect(550, 1, 392, 427), .available = QRect(), .expected = QPoint(550, 1)},
    // Far off, near the ends of int.
    {.name = "FarPastTheRightEdge", .outer = QRect(2147480000, 0, 500, 100), .available = Screen1024, .expected = QPoint(524, 0)},
};
// clang-format on

class PlaceInsideTable : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceInsideTable, GivesTheCornerForTheOuterFrame)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PlaceInside(c.outer, c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceInsideTable, testing::ValuesIn(PlaceCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
