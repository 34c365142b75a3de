// PlaceInside: the place for a window's outer frame within the screen's
// available area, one table of cases by kind of place; DeviceArea, that area
// in device pixels, and LargestFitting, the size a window too large for it
// is made, each a table by scale.
#include "ScreenPlace.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

QT_BEGIN_NAMESPACE
// GoogleTest prints points and rectangles in failure messages through these.
void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}
void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ") " << rect.width() << "x" << rect.height();
}
QT_END_NAMESPACE

namespace {

// A row prints as its name, so that no test name carries the row's bytes.
using case_table::PrintTo;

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

INSTANTIATE_TEST_SUITE_P(Places, PlaceInsideTable, testing::ValuesIn(PlaceCases), case_table::RowName{});

// --- DeviceArea -------------------------------------------------------------------------

struct AreaCase {
    const char* name;
    QRect device; // the area as the device has it
    double scale;
    QRect expected; // never past the device's area
};

// Qt's pixels of a device area as Qt makes them: each corner and the size
// divided by the scale and rounded to the nearest, half upwards.
QRect InQtsPixels(const QRect& device, double scale)
{
    const auto qt = [scale](int value) { return static_cast<int>(std::floor(value / scale + 0.5)); };
    return {QPoint(qt(device.x()), qt(device.y())), QSize(qt(device.width()), qt(device.height()))};
}

// clang-format off
const AreaCase AreaCases[] = {
    {.name = "WholeScale1", .device = QRect(0, 0, 1366, 768), .scale = 1, .expected = QRect(0, 0, 1366, 768)},
    {.name = "WholeScale2", .device = QRect(0, 0, 1366, 768), .scale = 2, .expected = QRect(0, 0, 1366, 768)},
    {.name = "PanelScale2", .device = QRect(0, 54, 1920, 1026), .scale = 2, .expected = QRect(0, 54, 1920, 1026)},
    // 1366 / 1.5 = 910.67, which Qt makes 911; 911 * 1.5 = 1366.5.
    {.name = "OddWidthScale1_5", .device = QRect(0, 0, 1366, 768), .scale = 1.5, .expected = QRect(0, 0, 1366, 768)},
    // 768 / 1.25 = 614.4, which Qt makes 614, 767.5 device pixels: the area
    // cannot tell 767 from 768 and takes the one that is surely inside.
    {.name = "OneShortAtScale1_25", .device = QRect(0, 0, 1366, 768), .scale = 1.25, .expected = QRect(0, 0, 1366, 767)},
};
// clang-format on

class DeviceAreaTable : public testing::TestWithParam<AreaCase> {};

TEST_P(DeviceAreaTable, IsTheAreaRoundedInwards)
{
    const AreaCase& c = GetParam();
    const QRect area = DeviceArea(InQtsPixels(c.device, c.scale), c.scale);
    EXPECT_EQ(area, c.expected);
    EXPECT_TRUE(c.device.contains(area)) << "reaches past the device's area";
}

INSTANTIATE_TEST_SUITE_P(Scales, DeviceAreaTable, testing::ValuesIn(AreaCases), case_table::RowName{});

// --- LargestFitting -----------------------------------------------------------------------

struct FitCase {
    const char* name;
    int length; // Qt's pixels
    int frame;  // device pixels
    int area;   // device pixels
    double scale;
    int expected;
};

// clang-format off
const FitCase FitCases[] = {
    {.name = "FitsAlready", .length = 400, .frame = 26, .area = 1024, .scale = 1, .expected = 400},
    {.name = "FitsExactly", .length = 400, .frame = 26, .area = 426, .scale = 1, .expected = 400},
    {.name = "OnePixelTooTall", .length = 400, .frame = 26, .area = 425, .scale = 1, .expected = 399},
    // The distribution window, 400 high, under a frame of 26 on 768 at 2.
    {.name = "TallerAtScale2", .length = 400, .frame = 26, .area = 768, .scale = 2, .expected = 371},
    // 495 * 1.5 = 742.5, which rounds to 743: one too many.
    {.name = "TallerAtScale1_5", .length = 500, .frame = 26, .area = 768, .scale = 1.5, .expected = 494},
    {.name = "NoRoomAtAll", .length = 400, .frame = 26, .area = 20, .scale = 2, .expected = 1},
};
// clang-format on

class LargestFittingTable : public testing::TestWithParam<FitCase> {};

TEST_P(LargestFittingTable, GivesTheLargestLengthThatFits)
{
    const FitCase& c = GetParam();
    const int fit = LargestFitting(c.length, c.frame, c.area, c.scale);
    EXPECT_EQ(fit, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, LargestFittingTable, testing::ValuesIn(FitCases), case_table::RowName{});

} // namespace
