// The chart's layout without a window: the record of the orders handed over,
// the axes' steps and tops for the figures the chart really draws, the order
// of an axis's two changes, the lines' colours, the choice of locale, the
// offered file names and the message of a failed save.
#include "ChartLayout.h"

#include "KnownAnswers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using kalvo_test::PrintTo;

// One record goes through all the steps, so each expectation builds on the calls before it.
// Record's result tells whether the stored state changed, and it is checked on every call along
// with the counts.
TEST(ChartRecord, KeepsTheLatestDistributionOfEachOrderAndSaysWhenItChanged)
{
    ChartRecord record;
    EXPECT_EQ(record.Count(), 0);
    EXPECT_EQ(record.Largest(), 0);
    EXPECT_FALSE(record.Has(1));

    // Orders 3 and 1 arrive out of sequence and with a gap, so that Count (2) and Largest (3)
    // differ and a mix-up of the two, or a count of order 2, would show.
    EXPECT_TRUE(record.Record(3, known::Distribution(3)));
    EXPECT_TRUE(record.Record(1, known::Distribution(1)));
    EXPECT_EQ(record.Count(), 2);
    EXPECT_EQ(record.Largest(), 3);
    EXPECT_TRUE(record.Has(1) && record.Has(3) && !record.Has(2));
    EXPECT_EQ(record.Distribution(3), known::Distribution(3));

    // The same distribution again changes nothing; another one replaces it.
    EXPECT_FALSE(record.Record(3, known::Distribution(3)));
    EXPECT_TRUE(record.Record(3, known::Distribution(2)));
    EXPECT_EQ(record.Distribution(3), known::Distribution(2));
    // A replacement adds no order, so the count stays at 2 after three calls for order 3 and one
    // for order 1.
    EXPECT_EQ(record.Count(), 2);

    // An order that was never recorded counts as changed even when its
    // distribution is all zero, as the record's empty rows are.
    EXPECT_TRUE(record.Record(10, TEloszlas{}));
    // Largest goes by the orders recorded, not by their contents: the all-zero row of order 10
    // counts.
    EXPECT_EQ(record.Largest(), 10);

    record.Clear();
    EXPECT_EQ(record.Count(), 0);
    EXPECT_EQ(record.Largest(), 0);
    // Asking for an order that is no longer held must give an all-zero row, not the figures from
    // before Clear.
    EXPECT_EQ(record.Distribution(3), TEloszlas{});
}

// span is the length of the axis in units, step the distance expected between two ticks.
struct StepCase {
    std::string name;
    double span;
    double step;
};

// The rows sit on both sides of each switch of step: a span of 12 still takes 12 steps of 1, but
// 13 needs 2; 25 / 2 would be 12.5 steps, so 5 is next; 60 / 5 is 12 again, and 61 needs 10. Ten
// is the coarsest step expected, so a span of 500 gets 50 steps and the bound of twelve no longer
// applies there.
TEST(ChartLayout, TheTickStepGivesAtMostTwelveSteps)
{
    // clang-format off
    const StepCase cases[] = {
        {.name = "order 1", .span = 0, .step = 1},
        {.name = "order 5, twelve units", .span = 10, .step = 1},
        {.name = "twelve units", .span = 12, .step = 1},
        {.name = "thirteen units", .span = 13, .step = 2},
        {.name = "order 7", .span = 21, .step = 2},
        {.name = "twenty-five units", .span = 25, .step = 5},
        {.name = "order 10", .span = 45, .step = 5},
        {.name = "sixty units", .span = 60, .step = 5},
        {.name = "beyond sixty", .span = 61, .step = 10},
        {.name = "far beyond", .span = 500, .step = 10},
    };
    // clang-format on
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison is fine here, since the steps are whole numbers that a double holds
        // exactly.
        EXPECT_EQ(TickStep(c.span), c.step);
    }
}

// largest is the highest value drawn; top and step are the end of the y axis and its tick distance
// expected for it.
struct ScaleCase {
    std::string name;
    double largest;
    double top;
    double step;
};

// The top is the first multiple of the step at or above 1.05 times the largest value, and the step
// is the finest that gets there in ten steps. For order 1 that is 1.05: steps of 0.1 would need
// eleven, so the step is 0.2 and the top 1.2. For order 7, 0.1137 * 1.05 = 0.1194 would take
// twelve steps of 0.01, so 0.02 is expected, with six steps up to 0.12.
TEST(ChartLayout, TheYAxisReachesFivePercentAboveTheLargestInAtMostTenSteps)
{
    // The largest bars are d(N, k)/N! at the middle k (KnownAnswers.h); the
    // standardised view's largest is the standard normal's top, 1/sqrt(2 pi).
    // clang-format off
    const ScaleCase cases[] = {
        {.name = "order 1: one bar of 1", .largest = 1.0, .top = 1.2, .step = 0.2},
        {.name = "order 2: two bars of 1/2", .largest = 0.5, .top = 0.6, .step = 0.1},
        {.name = "order 4: 6/24", .largest = 6.0 / 24, .top = 0.3, .step = 0.05},
        {.name = "order 7: 573/5040", .largest = 573.0 / 5040, .top = 0.12, .step = 0.02},
        {.name = "order 10: 250749/10!", .largest = 250749.0 / 3628800, .top = 0.08, .step = 0.01},
        {.name = "standard normal", .largest = 0.3989422804014327, .top = 0.45, .step = 0.05},
        {.name = "nothing drawn", .largest = 0, .top = 0, .step = 0.01},
    };
    // clang-format on
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisScale scale = YAxisScale(c.largest);
        EXPECT_DOUBLE_EQ(scale.step, c.step);
        // A multiple of a decimal step need not be the double nearest its decimal value: 6 * 0.05
        // gives 0.30000000000000004, not 0.3. Hence the tolerance for top, here and in the next
        // check.
        EXPECT_NEAR(scale.top, c.top, 1e-12);
        EXPECT_GE(scale.top + 1e-12, c.largest * 1.05);
    }
}

// Step and range are changed one after the other, so the axis passes through a mixed state. The
// arguments are the old minimum, maximum and step, then the new ones. On the way back from order
// 10, the new step first would put 46 labels on -0.5..45.5, while the new range first leaves one
// label, at 0.
TEST(ChartLayout, AnAxisTakesTheChangeThatLaysOutFewerLabelsFirst)
{
    // From order 1's x axis (-0.5..0.5, ticks every 1) to order 10's
    // (-0.5..45.5, every 5): the new step first passes one label, the new
    // range first 46.
    EXPECT_TRUE(StepBeforeRange(-0.5, 0.5, 1, -0.5, 45.5, 5));
    // And back: the range first.
    EXPECT_FALSE(StepBeforeRange(-0.5, 45.5, 5, -0.5, 0.5, 1));
}

// reach is the largest distance of a drawn point from the middle, in standard deviations; end is
// where the axis should stop on either side.
struct EndCase {
    std::string name;
    double reach;
    double end;
};

// The rows follow one rule: take reach, but at least 1, add 0.1 and go up to the next half unit.
// Order 10 has a reach of 4.02, so 4.12 goes up to 4.5. A reach of 2.45 would fit below 2.5, but
// with the margin it is 2.55 and must go on to 3.
TEST(ChartLayout, TheStandardisedAxisEndsAtTheHalfUnitBeyondTheFarthestPoint)
{
    // clang-format off
    const EndCase cases[] = {
        {.name = "no order yet", .reach = 0, .end = 1.5},
        {.name = "order 2, (0 - 0.5)/0.5", .reach = 1.0, .end = 1.5},
        {.name = "order 3", .reach = 1.5 / std::sqrt(11.0 / 12), .end = 2},
        {.name = "order 10, 22.5/sqrt(31.25)", .reach = 22.5 / std::sqrt(31.25), .end = 4.5},
        {.name = "less than 0.1 below a half unit", .reach = 2.45, .end = 3},
    };
    // clang-format on
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double end = StandardisedAxisEnd(c.reach);
        EXPECT_DOUBLE_EQ(end, c.end);
        EXPECT_GE(end, std::max(c.reach, 1.0) + 0.1);
    }
}

// dark is the answer expected of IsDarkBackground, and it also selects the palette tested against
// this background.
struct BackgroundCase {
    std::string name;
    Rgb background;
    bool dark;
};

// clang-format off
const BackgroundCase Backgrounds[] = {
    {.name = "White", .background = White, .dark = false},
    {.name = "FusionsLightWindow", .background = {0xEF, 0xEF, 0xEF}, .dark = false},
    {.name = "Qt6ctsDarkerBase", .background = {0x3D, 0x3D, 0x3D}, .dark = true},
    {.name = "DarkGrey", .background = {0x2A, 0x2A, 0x2E}, .dark = true},
    {.name = "Black", .background = Black, .dark = true},
};
// clang-format on

class OrderColours : public testing::TestWithParam<BackgroundCase> {};

// Both palettes run the same way, with higher orders darker, whatever the background. The contrast
// to the background is therefore tightest at opposite ends: at order 2 on a light one and at order
// 10 on a dark one, and every order is checked.
TEST_P(OrderColours, RunFromLightToDarkAndStandOutFromTheBackground)
{
    const BackgroundCase& c = GetParam();
    // A wrong flag would test the palette meant for the other kind of background, so the test
    // stops here instead of reporting contrast failures that follow from it.
    ASSERT_EQ(IsDarkBackground(c.background), c.dark);
    for (int N = 2; N <= 10; ++N) {
        const Rgb colour = OrderColour(N, c.dark);
        // WCAG's contrast for graphics.
        EXPECT_GE(ContrastRatio(colour, c.background), 3.0) << N;
        // Order 2 is the first colour checked and has no neighbour below it to compare with.
        if (N > 2) {
            const Rgb previous = OrderColour(N - 1, c.dark);
            EXPECT_LT(RelativeLuminance(colour), RelativeLuminance(previous)) << N << " is not darker than " << N - 1;
            // Neighbours apart by a tenth of luminance contrast at least.
            EXPECT_GE(ContrastRatio(colour, previous), 1.09) << N;
        }
    }
    const Rgb density = DensityColour(c.dark);
    // The density line is held to 4.5, the ratio WCAG asks of normal text, which is stricter than
    // the 3.0 for the orders' lines.
    EXPECT_GE(ContrastRatio(density, c.background), 4.5);
    // A red far from the blues, greens and yellows of the orders.
    for (int N = 2; N <= 10; ++N) {
        const Rgb colour = OrderColour(N, c.dark);
        // The distance is the sum of the three channel differences, from 0 to 765. The 8-bit
        // channels are promoted to int before the subtraction, so a negative difference does not
        // wrap before std::abs.
        const int distance = std::abs(colour.red - density.red) + std::abs(colour.green - density.green)
                             + std::abs(colour.blue - density.blue);
        EXPECT_GE(distance, 150) << N;
    }
    EXPECT_GT(DensityLineWidth, OrderLineWidth);
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameterised test, and
// the names in Backgrounds keep to that, unlike the free text of the tables that go through
// SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(Backgrounds, OrderColours, testing::ValuesIn(Backgrounds), kalvo_test::RowName{});

TEST(ChartLayout, TheOrdersColoursAreViridisTakenFromItsEnds)
{
    // matplotlib's viridis (its colour map's table): the ends of each
    // palette's part, and order 6 halfway along it. Between its points the
    // map is mixed from eleven of them, within 2 of the table in every
    // channel.
    struct Known {
        int N;
        bool dark;
        Rgb viridis;
        const char* where;
    };
    // The points lie evenly along the map: at (10 - N) / 16 on a light background and at 0.6 + (10
    // - N) / 20 on a dark one. Order 6 thus falls at 0.25 and at 0.8.
    const Known known[] = {
        {10, false, {0x44, 0x01, 0x54}, "viridis(0), the darkest, on a light background"},
        {6, false, {0x3B, 0x52, 0x8B}, "viridis(0.25)"},
        {2, false, {0x21, 0x91, 0x8C}, "viridis(0.5)"},
        {10, true, {0x22, 0xA8, 0x84}, "viridis(0.6)"},
        {6, true, {0x7A, 0xD1, 0x51}, "viridis(0.8)"},
        {2, true, {0xFD, 0xE7, 0x25}, "viridis(1), the lightest, on a dark background"},
    };
    for (const Known& k : known) {
        const Rgb colour = OrderColour(k.N, k.dark);
        EXPECT_LE(std::abs(colour.red - k.viridis.red), 2) << k.where;
        EXPECT_LE(std::abs(colour.green - k.viridis.green), 2) << k.where;
        EXPECT_LE(std::abs(colour.blue - k.viridis.blue), 2) << k.where;
    }
}

// candidates holds the decimal separator of each locale in order of preference: the user's own,
// then C's, then the others. index is the place expected to be chosen, or nothing when none fits.
struct SeparatorCase {
    std::string name;
    std::vector<std::string> candidates;
    std::string separator;
    std::optional<std::size_t> index;
};

// The earliest match wins, even when a later locale has the same separator, as in the first row.
// The separators are compared as text because one can take several bytes: U+066B is two in UTF-8.
TEST(ChartLayout, TheFirstLocaleWithTheSeparatorIsTaken)
{
    // clang-format off
    const SeparatorCase cases[] = {
        {.name = "the user's own", .candidates = {",", ".", ","}, .separator = ",", .index = 0},
        {.name = "C's when the user's differs", .candidates = {",", ".", "."}, .separator = ".", .index = 1},
        {.name = "another locale's", .candidates = {".", ".", ".", "\u066B", "\u066B"}, .separator = "\u066B", .index = 3},
        {.name = "none", .candidates = {",", "."}, .separator = ";", .index = std::nullopt},
    };
    // clang-format on
    for (const SeparatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstWithSeparator(c.candidates, c.separator), c.index);
    }
}

TEST(ChartLayout, TheOfferedNameSaysTheView)
{
    EXPECT_EQ(ChartFileName(false, 4), "Grafikon.4.png");
    EXPECT_EQ(ChartFileName(false, 10), "Grafikon.10.png");
    // In the view named by true the order handed over, here 4, must not appear in the name.
    EXPECT_EQ(ChartFileName(true, 4), "Grafikon.png");
}

// cause is the error text as it arrives, why the wording expected for it in the message.
struct CauseCase {
    std::string name;
    std::string cause;
    std::string why;
};

// A known cause gets a Hungarian reason with the original text kept in brackets; any other passes
// through unchanged. The last row begins with a known cause but is longer, so a match on the
// beginning alone would fail it.
TEST(ChartLayout, AFailedSaveSaysWhereWhyAndThatTheOldFileStayed)
{
    // clang-format off
    const CauseCase cases[] = {
        {.name = "read-only", .cause = "Access denied", .why = "nincs írási jog (Access denied)"},
        {.name = "full disk", .cause = "Disk Full", .why = "megtelt a lemez (Disk Full)"},
        {.name = "no folder", .cause = "Path not found", .why = "nincs ilyen mappa (Path not found)"},
        {.name = "no Hungarian text", .cause = "I/O error", .why = "I/O error"},
        {.name = "only a whole cause is translated", .cause = "Access denied twice", .why = "Access denied twice"},
    };
    // clang-format on
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveFailureText("/tmp/abra.png", c.cause),
                  "A grafikont nem sikerült menteni ide:\n/tmp/abra.png\n\nA hiba oka: " + c.why
                      + ".\nHa volt már ilyen nevű fájl, az változatlan maradt.");
    }
}

} // namespace
