// The texts of the run: seconds, the report and the warning of a stuck walk.
#include "RunReport.h"
#include "CaseTable.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using grevan_test::PrintTo;

// One row of the seconds table: the input, the separator to use and the exact text expected.
struct SecondsCase {
    const char* name;
    std::int64_t milliseconds;
    // A string rather than a character, since a separator may take several bytes, as the two-byte
    // one in LongSeparator does.
    const char* separator;
    // Trailing zeros are dropped, and the separator with them when no decimals are left: 1500
    // gives "1,5" but 2000 gives "2".
    const char* text;
};

// clang-format off
const SecondsCase SecondsCases[] = {
    {.name = "Zero", .milliseconds = 0, .separator = ",", .text = "0"},
    {.name = "FortyMillisecondsComma", .milliseconds = 40, .separator = ",", .text = "0,04"},
    {.name = "FortyMillisecondsPoint", .milliseconds = 40, .separator = ".", .text = "0.04"},
    {.name = "OneMillisecond", .milliseconds = 1, .separator = ",", .text = "0,001"},
    {.name = "WithThreeDecimalsComma", .milliseconds = 1234, .separator = ",", .text = "1,234"},
    {.name = "WithThreeDecimalsPoint", .milliseconds = 1234, .separator = ".", .text = "1.234"},
    {.name = "WholeSecondsWithoutSeparator", .milliseconds = 2000, .separator = ",", .text = "2"},
    {.name = "TrailingZerosRemoved", .milliseconds = 1500, .separator = ",", .text = "1,5"},
    {.name = "NearlyADay", .milliseconds = 86399999, .separator = ",", .text = "86399,999"},
    {.name = "Negative", .milliseconds = -86399000, .separator = ",", .text = "-86399"},
    {.name = "LongSeparator", .milliseconds = 1234, .separator = "\xd9\xab", .text = "1\xd9\xab" "234"},
};
// clang-format on

class Seconds : public testing::TestWithParam<SecondsCase> {};

// The separator comes in as an argument, so the rows don't depend on the program-wide
// DecimalSeparator.
TEST_P(Seconds, GeneralFormatWithSeparator)
{
    const SecondsCase& c = GetParam();
    EXPECT_EQ(SecondsText(c.milliseconds, c.separator), c.text);
}

// Makes each row a test of its own, so one failing row doesn't hide the others.
INSTANTIATE_TEST_SUITE_P(RunReport, Seconds, testing::ValuesIn(SecondsCases), grevan_test::RowName{});

TEST(SecondsLocale, CLocaleWithCommaChangesNothing)
{
    // The formatting must not follow the C library's locale.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null and changes nothing when a locale is missing, so the skip has nothing
    // to restore.
    if (!std::setlocale(LC_ALL, "hu_HU.UTF-8") && !std::setlocale(LC_ALL, "Hungarian_Hungary.1250"))
        GTEST_SKIP() << "no hu_HU.UTF-8 locale (Windows: Hungarian_Hungary.1250), so no C locale with a decimal "
                        "comma to hold the seconds against";
    // The semicolon is neither the C locale's point nor the Hungarian comma, so a character taken
    // from either locale would show in the result.
    const std::string text = SecondsText(1234, ";");
    // Restored before the check, so the locale is back for later tests whatever the outcome.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "1;234");
}

TEST(ReportText, TwoLinesJoinedByCarriageReturnAlone)
{
    // The seconds arrive as finished text and go in unchanged, with a comma here and a point
    // further down.
    EXPECT_EQ(ReportText(1234, "0,04"),
              "A minimális feszítofa hossza: 1234\rA program 0,04 másodperc alatt futott le.");
    EXPECT_EQ(ReportText(0, "0"), "A minimális feszítofa hossza: 0\rA program 0 másodperc alatt futott le.");
    const std::string text = ReportText(253746, "1.5");
    // The exact comparisons above already fix the CR; this looks for a line feed anywhere in the
    // text, and the next check cuts the first line at the CR.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.substr(0, text.find('\r')), "A minimális feszítofa hossza: 253746");
}

TEST(StuckWalkText, NamesStepVertexAndReason)
{
    // The stop fields are filled by hand, so no graph or walk is needed, and the same object
    // serves all three reasons with its step and vertex kept.
    TWalk walk{};
    walk.StopStep = 3;
    walk.StopVertex = 2;
    walk.Stop = WalkStop::DeadEnd;
    EXPECT_EQ(StuckWalkText(walk, "0,012"), "A bejárás elakadt a(z) 3. lépésben a(z) 2. csúcsnál: nincs több éle.\r"
                                            "A program 0,012 másodperc alatt futott le.");
    walk.Stop = WalkStop::AbsentVertex;
    EXPECT_EQ(StuckWalkText(walk, "0"),
              "A bejárás elakadt a(z) 3. lépésben a(z) 2. csúcsnál: a csúcs nem szerepel a gráfban.\r"
              "A program 0 másodperc alatt futott le.");
    walk.Stop = WalkStop::AbsentCandidate;
    // Set only now, because the candidate appears in this reason's text alone; the two before it
    // name just the step and the vertex.
    walk.StopCandidate = 17;
    EXPECT_EQ(
        StuckWalkText(walk, "0"),
        "A bejárás elakadt a(z) 3. lépésben a(z) 2. csúcsnál: a szomszéd, a(z) 17. csúcs nem szerepel a gráfban.\r"
        "A program 0 másodperc alatt futott le.");
}

TEST(RunClock, ReadingsNeverGoBack)
{
    std::int64_t previous = MonotonicMilliseconds();
    for (int i = 0; i < 10000; ++i) {
        const std::int64_t now = MonotonicMilliseconds();
        // Equal readings pass, as many calls fall within one millisecond; the first backward step
        // ends the test.
        ASSERT_GE(now, previous);
        previous = now;
    }
}

} // namespace
