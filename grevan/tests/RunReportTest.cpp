// The texts of the run: seconds, the report and the warning of a stuck walk.
#include "RunReport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

struct SecondsCase {
    const char* name;
    std::int64_t milliseconds;
    const char* separator;
    const char* text;
};

const SecondsCase SecondsCases[] = {
    {"Zero", 0, ",", "0"},
    {"FortyMillisecondsComma", 40, ",", "0,04"},
    {"FortyMillisecondsPoint", 40, ".", "0.04"},
    {"OneMillisecond", 1, ",", "0,001"},
    {"WithThreeDecimalsComma", 1234, ",", "1,234"},
    {"WithThreeDecimalsPoint", 1234, ".", "1.234"},
    {"WholeSecondsWithoutSeparator", 2000, ",", "2"},
    {"TrailingZerosRemoved", 1500, ",", "1,5"},
    {"NearlyADay", 86399999, ",", "86399,999"},
    {"Negative", -86399000, ",", "-86399"},
    {"LongSeparator", 1234, "\xd9\xab", "1\xd9\xab" "234"},
};

std::string PrintSeconds(const testing::TestParamInfo<SecondsCase>& info)
{
    return info.param.name;
}

void PrintTo(const SecondsCase& c, std::ostream* out)
{
    *out << c.name;
}

class Seconds : public testing::TestWithParam<SecondsCase> {};

TEST_P(Seconds, GeneralFormatWithSeparator)
{
    const SecondsCase& c = GetParam();
    EXPECT_EQ(SecondsText(c.milliseconds, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(RunReport, Seconds, testing::ValuesIn(SecondsCases), PrintSeconds);

TEST(SecondsLocale, CLocaleWithCommaChangesNothing)
{
    // The formatting must not follow the C library's locale.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "hu_HU.UTF-8"))
        GTEST_SKIP() << "no hu_HU.UTF-8 locale";
    const std::string text = SecondsText(1234, ";");
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "1;234");
}

TEST(ReportText, TwoLinesJoinedByCarriageReturnAlone)
{
    EXPECT_EQ(ReportText(1234, "0,04"),
              "A minimális feszítofa hossza: 1234\rA program 0,04 másodperc alatt futott le.");
    EXPECT_EQ(ReportText(0, "0"), "A minimális feszítofa hossza: 0\rA program 0 másodperc alatt futott le.");
    const std::string text = ReportText(253746, "1.5");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.substr(0, text.find('\r')), "A minimális feszítofa hossza: 253746");
}

TEST(StuckWalkText, NamesStepVertexAndReason)
{
    TWalk walk{};
    walk.StopStep = 3;
    walk.StopVertex = 2;
    walk.Stop = WalkStop::DeadEnd;
    EXPECT_EQ(StuckWalkText(walk, "0,012"),
              "A bejárás elakadt a(z) 3. lépésben a(z) 2. csúcsnál: nincs több éle.\r"
              "A program 0,012 másodperc alatt futott le.");
    walk.Stop = WalkStop::AbsentVertex;
    EXPECT_EQ(StuckWalkText(walk, "0"),
              "A bejárás elakadt a(z) 3. lépésben a(z) 2. csúcsnál: a csúcs nem szerepel a gráfban.\r"
              "A program 0 másodperc alatt futott le.");
    walk.Stop = WalkStop::AbsentCandidate;
    walk.StopCandidate = 17;
    EXPECT_EQ(StuckWalkText(walk, "0"),
              "A bejárás elakadt a(z) 3. lépésben a(z) 2. csúcsnál: a(z) 17. szomszéd nem szerepel a gráfban.\r"
              "A program 0 másodperc alatt futott le.");
}

TEST(RunClock, ReadingsNeverGoBack)
{
    std::int64_t previous = MonotonicMilliseconds();
    for (int i = 0; i < 10000; ++i) {
        const std::int64_t now = MonotonicMilliseconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

} // namespace
