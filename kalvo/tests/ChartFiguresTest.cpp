// The chart's layout without a window: the record of the orders handed over,
// the axes' steps and tops for the figures the chart really draws, the order
// of an axis's two changes, the lines' colours, the choice of locale, the
// offered file names, the format a name chooses, the size of an SVG, the
// text for screen readers and the messages of a failed save.
#include "ChartFigures.h"
#include "ChartRecord.h"
#include "PictureFile.h"

#include "ChartBackgrounds.h"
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

// Record's return value is the "something changed" signal, so each call here is checked for it as
// well as for what the record then holds.
TEST(ChartRecord, KeepsTheLatestDistributionOfEachOrderAndSaysWhenItChanged)
{
    ChartRecord record;
    EXPECT_EQ(record.Count(), 0);
    EXPECT_EQ(record.Largest(), 0);
    EXPECT_FALSE(record.Has(1));

    EXPECT_TRUE(record.Record(3, known::Distribution(3)));
    EXPECT_TRUE(record.Record(1, known::Distribution(1)));
    EXPECT_EQ(record.Count(), 2);
    // Largest is the highest order held, not the latest one recorded: order 1 came after order 3,
    // and the answer is still 3.
    EXPECT_EQ(record.Largest(), 3);
    EXPECT_TRUE(record.Has(1) && record.Has(3) && !record.Has(2));
    EXPECT_EQ(record.Distribution(3), known::Distribution(3));

    // The same distribution again changes nothing; another one replaces it.
    EXPECT_FALSE(record.Record(3, known::Distribution(3)));
    // Order 2's figures go into order 3's row on purpose. Record compares the figures with the row
    // it holds, so any different distribution counts as a change. Count stays 2, because the row
    // is replaced and not added.
    EXPECT_TRUE(record.Record(3, known::Distribution(2)));
    EXPECT_EQ(record.Distribution(3), known::Distribution(2));
    EXPECT_EQ(record.Count(), 2);

    // An order that was never recorded counts as changed even when its
    // distribution is all zero, as the record's empty rows are.
    EXPECT_TRUE(record.Record(10, TEloszlas{}));
    // The all-zero row counts as present, so whether an order is held cannot be read from its
    // figures alone.
    EXPECT_EQ(record.Largest(), 10);

    record.Clear();
    EXPECT_EQ(record.Count(), 0);
    EXPECT_EQ(record.Largest(), 0);
    // Asking for an order that is not held gives an all-zero distribution. After Clear nothing of
    // order 3's old figures may show through.
    EXPECT_EQ(record.Distribution(3), TEloszlas{});
}

// A row for both TickStep and WideTickStep. The span is the axis's length in inversions, which for
// order N is N(N-1)/2: 21 for order 7, 45 for order 10, 190 for order 20.
struct StepCase {
    std::string name;
    double span;
    double step;
};

// The rows sit on both sides of each change of step. With 12 units a step of 1 still gives twelve
// steps; 13 needs 2; 25 would take 12.5 steps of 2, so it gets 5; 61 would take 12.2 steps of 5,
// so it gets 10. The last row holds the step at 10 even for a span of 500, where that makes fifty
// steps; the bound of twelve therefore reaches only to a span of 120.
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
        // All rows share the same checks, so a failure would not say which row it came from
        // without this trace.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TickStep(c.span), c.step);
    }
}

// A row for both YAxisScale and FineYAxisScale: the tallest value drawn, and the axis top and tick
// step it must lead to.
struct ScaleCase {
    std::string name;
    double largest;
    double top;
    double step;
};

// The top is the first multiple of the step that reaches 1.05 times the largest value, and the
// step is the finest that gets there in ten. For a bar of 1 the goal is 1.05: steps of 0.1 would
// need eleven, so the step is 0.2 and six of them end at 1.2. For order 7 the goal is about
// 0.1194: steps of 0.01 would need twelve, so six of 0.02 end at 0.12.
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
        // Values such as 0.2 and 1.2 have no exact binary form, so the top is compared within a
        // small tolerance and not bit for bit.
        EXPECT_NEAR(scale.top, c.top, 1e-12);
        // Checks the five percent of headroom from the input itself, independently of the table's
        // top. The slack keeps a top that just meets the bound from failing by rounding, and with
        // nothing drawn both sides come down to zero.
        EXPECT_GE(scale.top + 1e-12, c.largest * 1.05);
    }
}

TEST(ChartLayout, AWideAxisStepsByOneTwoOrFiveTimesAPowerOfTenInAtMostTwelveSteps)
{
    // clang-format off
    const StepCase cases[] = {
        {.name = "order 10, as TickStep", .span = 45, .step = 5},
        {.name = "120 units", .span = 120, .step = 10},
        {.name = "order 20", .span = 190, .step = 20},
        {.name = "order 40", .span = 780, .step = 100},
        {.name = "order 60", .span = 1770, .step = 200},
        {.name = "order 100", .span = 4950, .step = 500},
        {.name = "order 100's distribution function", .span = 4952, .step = 500},
        {.name = "6001 units", .span = 6001, .step = 1000},
    };
    // clang-format on
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(WideTickStep(c.span), c.step);
        // The bound of twelve is checked on every row here, since this function has to keep it at
        // any of these widths.
        EXPECT_LE(c.span / WideTickStep(c.span), 12);
    }
}

// The steps go below YAxisScale's 0.01 here. Order 100's largest frequency is about 0.00237, so
// the axis must reach about 0.00249: steps of 0.0002 would need thirteen, so five of 0.0005 end at
// 0.0025.
TEST(ChartLayout, SmallFrequenciesGetAFineScaleAndLabelsWithTheDecimalsOfItsStep)
{
    // The largest frequencies of orders 20 and 100 (peak height / deviation,
    // KnownAnswers.h), and one of each step.
    // clang-format off
    const ScaleCase cases[] = {
        {.name = "order 20", .largest = 0.39349145265693236 / 15.411035007422, .top = 0.03, .step = 0.005},
        {.name = "order 100", .largest = 0.39786486497263496 / 167.891, .top = 0.0025, .step = 0.0005},
        {.name = "ten steps of 0.001", .largest = 0.0095, .top = 0.01, .step = 0.001},
        {.name = "as YAxisScale for order 10", .largest = 250749.0 / 3628800, .top = 0.08, .step = 0.01},
        {.name = "nothing drawn", .largest = 0, .top = 0, .step = 0.01},
    };
    // clang-format on
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisScale scale = FineYAxisScale(c.largest);
        // The tolerance is relative to the step, because a fixed one would be looser for 0.0005
        // than for 0.01.
        EXPECT_NEAR(scale.step, c.step, c.step * 1e-12);
        EXPECT_NEAR(scale.top, c.top, 1e-12);
        EXPECT_GE(scale.top + 1e-12, c.largest * 1.05);
    }
    // A label needs as many decimals as its step has. With only three, a tick at 0.0005 would be
    // rounded to a value that belongs to another tick.
    EXPECT_EQ(StepDecimals(0.0005), 4);
    EXPECT_EQ(StepDecimals(0.005), 3);
    EXPECT_EQ(StepDecimals(0.05), 2);
    EXPECT_EQ(StepDecimals(0.2), 1);
    // A whole step needs no decimals, however many zeros it ends in.
    EXPECT_EQ(StepDecimals(500), 0);
}

// Step and range are set one after the other, so the axis passes through a mixed state, and the
// order is chosen to keep that state cheap. On the way back from order 10, the new step of 1 on
// the old range would lay out 46 labels, while the new range with the old step of 5 has only the
// one at 0.
TEST(ChartLayout, AnAxisTakesTheChangeThatLaysOutFewerLabelsFirst)
{
    // From order 1's x axis (-0.5..0.5, ticks every 1) to order 10's
    // (-0.5..45.5, every 5): the new step first passes one label, the new
    // range first 46.
    EXPECT_TRUE(StepBeforeRange(-0.5, 0.5, 1, -0.5, 45.5, 5));
    // And back: the range first.
    EXPECT_FALSE(StepBeforeRange(-0.5, 45.5, 5, -0.5, 0.5, 1));
}

// The reach is the distance from zero of the farthest standardised point, (k - mean)/deviation
// without its sign; the end is where the axis must stop on either side.
struct EndCase {
    std::string name;
    double reach;
    double end;
};

// The end is the first multiple of one half that is at least 0.1 beyond the reach, and the reach
// counts as no less than 1. Order 10 reaches about 4.02, so 4.12 is rounded up to 4.5. A reach of
// 2.45 would fit under 2.5, but with less than 0.1 to spare, so the axis goes on to 3.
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
        // Restates the rule without the rounding, so that a wrong end in the table would be
        // noticed too.
        EXPECT_GE(end, std::max(c.reach, 1.0) + 0.1);
    }
}

// Gives these tests a suite name of their own. The inherited SetUp first asserts that the row's
// dark flag agrees with IsDarkBackground, so a wrong row fails there and not in the colour checks.
class OrderColours : public chart_backgrounds::OnPlotBackground {};

// Two demands pull against each other: each order must be darker than the one before, yet all must
// stand out from the background. Order 2, the lightest, is therefore the critical one on a light
// background, and order 10 on a dark one. On white a ratio of 3 means a luminance of at most 0.30,
// as 1.05/0.35 = 3.
TEST_P(OrderColours, RunFromLightToDarkAndStandOutFromTheBackground)
{
    const chart_backgrounds::PlotBackground& c = GetParam();
    for (int N = 2; N <= 10; ++N) {
        // The colour depends only on the order and on whether the background is dark, so one
        // palette has to serve all the backgrounds of its kind.
        const Rgb colour = OrderColour(N, c.dark);
        // WCAG's contrast for graphics.
        EXPECT_GE(ContrastRatio(colour, c.colour), 3.0) << N;
        if (N > 2) {
            const Rgb previous = OrderColour(N - 1, c.dark);
            EXPECT_LT(RelativeLuminance(colour), RelativeLuminance(previous)) << N << " is not darker than " << N - 1;
            // Neighbours apart by a tenth of luminance contrast at least.
            EXPECT_GE(ContrastRatio(colour, previous), 1.09) << N;
        }
    }
    const Rgb density = DensityColour(c.dark);
    // The density curve is held to a stricter bound than the orders: 4.5 is WCAG's minimum for
    // normal text.
    EXPECT_GE(ContrastRatio(density, c.colour), 4.5);
    // A red far from the blues, greens and yellows of the orders.
    for (int N = 2; N <= 10; ++N) {
        const Rgb colour = OrderColour(N, c.dark);
        // Contrast ratio sees only luminance, and a red and a green of equal luminance would have
        // a ratio of 1. Summing the channel differences tells the hues apart. The 8-bit channels
        // are promoted to int before the subtraction, so a negative difference does not wrap
        // round.
        const int distance = std::abs(colour.red - density.red) + std::abs(colour.green - density.green)
                             + std::abs(colour.blue - density.blue);
        EXPECT_GE(distance, 150) << N;
    }
    // The width also marks the density curve, so it can be told from the orders without relying on
    // colour.
    EXPECT_GT(DensityLineWidth, OrderLineWidth);
}

// The parameterised test above runs only through this: once for each row of PlotBackgrounds, so a
// background added to that table is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Backgrounds, OrderColours, testing::ValuesIn(chart_backgrounds::PlotBackgrounds),
                         kalvo_test::RowName{});

// The rows fit a place on the map that moves evenly with the order: (10 - N)/16 on a light
// background, which gives 0.25 for order 6, and 0.6 + (10 - N)/20 on a dark one, which gives 0.8.
// Higher orders lie nearer the map's dark end in both.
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

// The candidates are the decimal separators of the locales in order of preference, the user's
// first and C's second; the index says which locale is to be used. They are strings because a
// separator such as U+066B takes more than one byte in UTF-8.
struct SeparatorCase {
    std::string name;
    std::vector<std::string> candidates;
    std::string separator;
    std::optional<std::size_t> index;
};

// Separators repeat among the candidates, and the earliest match must win: the first row has a
// comma at 0 and at 2 and expects 0. Without a match the result is empty and no locale is
// substituted.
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
    // With all orders shown the order passed in is ignored, so the 4 does not appear in the name.
    EXPECT_EQ(ChartFileName(true, 4), "Grafikon.png");
}

// The cause is the English text as the failing routine gives it; why is what the message must show
// for it.
struct CauseCase {
    std::string name;
    std::string cause;
    std::string why;
};

// The last two rows hold the fallback: a cause is translated only when the whole text matches, so
// "Access denied twice" comes through untouched and the reader still sees some reason.
TEST(ChartLayout, AFailedSaveSaysWhereWhyAndThatTheOldFileStayed)
{
    // clang-format off
    const CauseCase cases[] = {
        {.name = "read-only", .cause = "Access denied", .why = "hozzáférés megtagadva"},
        {.name = "full disk", .cause = "Disk Full", .why = "megtelt a lemez"},
        {.name = "no folder", .cause = "Path not found", .why = "nincs ilyen mappa"},
        {.name = "long name", .cause = "File name too long", .why = "túl hosszú a fájlnév"},
        {.name = "link loop", .cause = "Too many symbolic links", .why = "túl sok szimbolikus link követi egymást"},
        {.name = "open files", .cause = "Too many open files", .why = "túl sok a megnyitott fájl"},
        {.name = "other failure", .cause = "I/O error", .why = "bemeneti/kimeneti hiba"},
        {.name = "picture not encoded", .cause = "Encoding failed", .why = "a képet nem sikerült kódolni"},
        {.name = "handout not drawn", .cause = "PDF drawing failed", .why = "a PDF oldalait nem sikerült megrajzolni"},
        {.name = "only a whole cause is translated", .cause = "Access denied twice", .why = "Access denied twice"},
        {.name = "an unknown cause as it is", .cause = "Stale file handle", .why = "Stale file handle"},
    };
    // clang-format on
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveFailureText("/tmp/abra.png", c.cause),
                  "A grafikont nem sikerült menteni ide:\n/tmp/abra.png\n\nA hiba oka: " + c.why
                      + ".\nHa volt már ilyen nevű fájl, az változatlan maradt.");
        // A handout names what it failed to save: its PDF, not a chart.
        EXPECT_EQ(HandoutSaveFailureText("/tmp/Kalvo.pdf", c.cause),
                  "A PDF-et nem sikerült menteni ide:\n/tmp/Kalvo.pdf\n\nA hiba oka: " + c.why
                      + ".\nHa volt már ilyen nevű fájl, az változatlan maradt.");
    }
}

// The raster formats of Debian's Qt 6.4 without further plugins.
const std::vector<std::string> RasterFormats = {"bmp", "cur", "ico", "jpeg", "jpg", "pbm",
                                                "pgm", "png", "ppm", "xbm",  "xpm"};

// An empty picture means that the name must be refused.
struct FormatCase {
    std::string name;
    std::string fileName;
    std::string chosen; // the chosen filter's extension
    std::optional<PictureFormat> picture;
};

// The chosen filter counts only when the name has no extension at all. An unknown one is refused,
// not extended: "Grafikon.4" with the PNG filter does not become "Grafikon.4.png". The name keeps
// its letters as typed while the format is in lower case, as "ABRA.Svg" shows.
TEST(ChartLayout, TheExtensionChoosesTheFormatAndANameWithoutOneGetsTheFilters)
{
    auto as = [](std::string fileName, std::string format) {
        return std::optional<PictureFormat>(
            PictureFormat{.fileName = std::move(fileName), .format = std::move(format)});
    };
    // clang-format off
    const FormatCase cases[] = {
        {.name = "png", .fileName = "/tmp/abra.png", .chosen = "svg", .picture = as("/tmp/abra.png", "png")},
        {.name = "svg", .fileName = "/tmp/abra.svg", .chosen = "png", .picture = as("/tmp/abra.svg", "svg")},
        {.name = "jpg gets JPEG, not PNG", .fileName = "abra.jpg", .chosen = "png", .picture = as("abra.jpg", "jpg")},
        {.name = "jpeg", .fileName = "abra.jpeg", .chosen = "png", .picture = as("abra.jpeg", "jpeg")},
        {.name = "bmp", .fileName = "abra.bmp", .chosen = "png", .picture = as("abra.bmp", "bmp")},
        {.name = "any case", .fileName = "ABRA.Svg", .chosen = "png", .picture = as("ABRA.Svg", "svg")},
        {.name = "the last dot counts", .fileName = "Grafikon.4.png", .chosen = "svg",
         .picture = as("Grafikon.4.png", "png")},
        {.name = "no extension: the filter's", .fileName = "/tmp/abra", .chosen = "svg",
         .picture = as("/tmp/abra.svg", "svg")},
        {.name = "a dot in the folder is not an extension", .fileName = "/tmp/v1.2/abra", .chosen = "jpg",
         .picture = as("/tmp/v1.2/abra.jpg", "jpg")},
        {.name = "unknown extension", .fileName = "abra.xyz", .chosen = "png", .picture = std::nullopt},
        {.name = "an order is no extension", .fileName = "Grafikon.4", .chosen = "png", .picture = std::nullopt},
        {.name = "a dot at the end", .fileName = "abra.", .chosen = "png", .picture = std::nullopt},
        {.name = "a format Qt only reads", .fileName = "abra.gif", .chosen = "png", .picture = std::nullopt},
    };
    // clang-format on
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PictureFormat> got = ChoosePictureFormat(c.fileName, c.chosen, RasterFormats);
        // This must be an ASSERT: the comparisons below read c.picture whenever got holds a value,
        // which is only valid when both do.
        ASSERT_EQ(got.has_value(), c.picture.has_value());
        if (got) {
            EXPECT_EQ(got->fileName, c.picture->fileName);
            EXPECT_EQ(got->format, c.picture->format);
        }
    }
    // Without a JPEG writer there is no JPEG.
    EXPECT_EQ(ChoosePictureFormat("abra.jpg", "png", {"png"}).has_value(), false);
}

TEST(ChartLayout, TheFiltersAreTheUsualThreeAndTheirNamesChooseThem)
{
    std::vector<std::string> extensions;
    for (const PictureFilter& filter : PictureFilters()) {
        extensions.push_back(filter.extension);
        // The pattern in the filter's text and the extension added to a bare name are separate
        // strings; this keeps them from drifting apart.
        EXPECT_NE(filter.text.find("*." + filter.extension), std::string::npos) << filter.text;
        // A filter whose extension had no writer would refuse each bare name typed under it.
        EXPECT_TRUE(ChoosePictureFormat("abra", filter.extension, RasterFormats).has_value()) << filter.text;
    }
    EXPECT_EQ(extensions, std::vector<std::string>({"png", "svg", "jpg"}));
}

// The usual formats lead the list, PNG, SVG, JPG and JPEG, and the others follow in the order in
// which they were passed.
TEST(ChartLayout, AnUnknownExtensionIsNamedWithTheOnesThatCanBeWritten)
{
    const std::string tail =
        ".\nA kép formátumát a név kiterjesztése választja; ezek írhatók: .png, .svg, .jpg, .jpeg, "
        ".bmp, .cur, .ico, .pbm, .pgm, .ppm, .xbm, .xpm.\nNem íródott ki semmi.";
    EXPECT_EQ(UnknownFormatText("/tmp/abra.xyz", RasterFormats),
              "A grafikont nem sikerült menteni ide:\n/tmp/abra.xyz\n\nA hiba oka: a program nem ismeri a(z) „.xyz” "
              "kiterjesztést"
                  + tail);
    // A dot at the end leaves an empty extension, which gets a reason of its own, since there is
    // nothing to quote.
    EXPECT_EQ(UnknownFormatText("/tmp/abra.", RasterFormats),
              "A grafikont nem sikerült menteni ide:\n/tmp/abra.\n\nA hiba oka: a név végén nincs kiterjesztés" + tail);
    // The list follows the writers passed in: JPEG is gone, while SVG stays although it is not
    // among the raster formats. The full stop and line break in the searched text prove that
    // nothing comes after it.
    EXPECT_NE(UnknownFormatText("abra.xyz", {"png"}).find("ezek írhatók: .png, .svg.\n"), std::string::npos);
}

struct SvgCase {
    std::string name;
    std::string svg;
    std::string expected;
};

// Only the outermost tag may change: stroke-width and the rect's width stay as they were, and
// existing attributes are replaced where they stand. Millimetres would change the size on screen:
// 225.778 mm is 640 units at 72 to the inch, but about 853 pixels at CSS's 96.
TEST(ChartLayout, AnSvgGetsItsSizeInPlainPixels)
{
    // clang-format off
    const SvgCase cases[] = {
        {.name = "as QSvgGenerator writes it",
         .svg = "<?xml version=\"1.0\"?>\n<svg width=\"225.778mm\" height=\"143.933mm\"\n viewBox=\"0 0 640 408\">\n"
                "<g stroke-width=\"1\"/></svg>\n",
         .expected = "<?xml version=\"1.0\"?>\n<svg width=\"640\" height=\"408\"\n viewBox=\"0 0 640 408\">\n"
                     "<g stroke-width=\"1\"/></svg>\n"},
        {.name = "attributes on lines of their own",
         .svg = "<svg\nheight=\"1in\"\twidth=\"2in\">x</svg>",
         .expected = "<svg\nheight=\"408\"\twidth=\"640\">x</svg>"},
        {.name = "no size yet",
         .svg = "<svg viewBox=\"0 0 640 408\"><rect width=\"5\"/></svg>",
         .expected = "<svg height=\"408\" width=\"640\" viewBox=\"0 0 640 408\"><rect width=\"5\"/></svg>"},
        {.name = "not an SVG", .svg = "<html></html>", .expected = "<html></html>"},
    };
    // clang-format on
    for (const SvgCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SvgWithPixelSize(c.svg, 640, 408), c.expected);
    }
}

TEST(ChartLayout, TheDescriptionIsTheTitleAndALinePerSeries)
{
    EXPECT_EQ(ChartDescription("N = 3: 6 permutáció", {{.name = "Relatív gyakoriság", .points = 4},
                                                       {.name = "Normális sűrűség", .points = 201}}),
              "N = 3: 6 permutáció\nRelatív gyakoriság: 4 pont\nNormális sűrűség: 201 pont");
    // Without series the title stands alone, with no line break after it.
    EXPECT_EQ(ChartDescription("cím", {}), "cím");
}

} // namespace
