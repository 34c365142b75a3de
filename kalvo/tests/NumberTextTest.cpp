#include "NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs each test in the "C" locale and puts back whatever was set before.
class NumberText : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        m_savedGlobal = std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override
    {
        std::locale::global(m_savedGlobal);
        std::setlocale(LC_ALL, m_saved.c_str());
    }

private:
    std::string m_saved;
    std::locale m_savedGlobal;
};

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> value;
};

void expectParses(const std::vector<ParseCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\"");
        EXPECT_EQ(ParseOrderText(c.text), c.value);
    }
}

const std::optional<std::int32_t> Fails = std::nullopt;

TEST_F(NumberText, ParseExamplesOfTheOrderBox)
{
    expectParses({
        {"leading blank", " 5", 5},
        {"plus sign", "+5", 5},
        {"leading zero", "05", 5},
        {"binary", "%101", 5},
        {"dollar hex", "$A", 10},
        {"0x hex, lower case", "0x0a", 10},
        {"octal", "&12", 10},
        {"binary ten", "%1010", 10},
        {"minus zero", "-0", 0},
        {"eleven", "11", 11},
        {"leading tab", "\t7", 7},
        {"plus seven", "+7", 7},
        {"empty", "", Fails},
        {"trailing blank", "5 ", Fails},
        {"decimal point", "1.5", Fails},
        {"exponent", "1e1", Fails},
        {"letters", "abc", Fails},
    });
}

TEST_F(NumberText, ParseSignsPrefixesAndBlanks)
{
    expectParses({
        {"blanks and tabs mixed", " \t7", 7},
        {"0X hex, upper case", "0X0A", 10},
        {"hex digits either case", "$aBcD", 0xABCD},
        {"negative decimal", "-5", -5},
        {"negative hex", "-$A", -10},
        {"sign before blanks", "- 5", Fails},
        {"blank between sign and prefix", "-  $5", Fails},
        {"two signs", "+-5", Fails},
        {"lone minus", "-", Fails},
        {"lone plus", "+", Fails},
        {"only blanks", " \t ", Fails},
        {"lone dollar", "$", Fails},
        {"lone 0x", "0x", Fails},
        {"lone percent", "%", Fails},
        {"lone ampersand", "&", Fails},
        {"blank after prefix", "$ 5", Fails},
        {"sign after prefix", "$-5", Fails},
        {"two prefixes", "$0x5", Fails},
        {"x without zero", "x5", Fails},
        {"zero zero x", "00x5", Fails},
        {"binary digit 2", "%102", Fails},
        {"octal digit 8", "&18", Fails},
        {"hex digit G", "$1G", Fails},
        {"decimal with hex digit", "1A", Fails},
        {"trailing tab", "5\t", Fails},
        {"leading newline", "\n5", Fails},
        {"trailing newline", "5\n", Fails},
        {"embedded NUL", std::string("5\0", 2), Fails},
        {"non-ASCII byte", "5\xE9", Fails},
        {"zero", "0", 0},
        {"hex zero", "0x0", 0},
    });
}

TEST_F(NumberText, ParseRangeLimits)
{
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    expectParses({
        {"largest decimal", "2147483647", Max},
        {"one above the largest decimal", "2147483648", Fails},
        {"smallest decimal", "-2147483648", Min},
        {"one below the smallest decimal", "-2147483649", Fails},
        {"far beyond the decimal range", "99999999999999999999999", Fails},
        {"largest decimal behind leading zeros", "0000000000002147483647", Max},
        {"all 32 bits in hex", "$FFFFFFFF", -1},
        {"sign bit alone in hex", "$80000000", Min},
        {"negated sign bit", "-$80000000", Min},
        {"negated all bits", "-$FFFFFFFF", 1},
        {"33 bits in hex", "$100000000", Fails},
        {"32 bits behind hex leading zeros", "$0000000000000000FFFFFFFF", -1},
        {"32 ones in binary", "%11111111111111111111111111111111", -1},
        {"33 bits in binary", "%100000000000000000000000000000000", Fails},
        {"all 32 bits in octal", "&37777777777", -1},
        {"33 bits in octal", "&40000000000", Fails},
        {"largest positive hex", "0x7FFFFFFF", Max},
    });
}

TEST_F(NumberText, ParseTextLength)
{
    const std::string zeros254(254, '0');
    const std::string blanks254(254, ' ');
    expectParses({
        {"255 characters with leading zeros", zeros254 + "5", 5},
        {"256 characters with leading zeros", "0" + zeros254 + "5", Fails},
        {"255 characters with leading blanks", blanks254 + "5", 5},
        {"256 characters with leading blanks", " " + blanks254 + "5", Fails},
        {"255 characters of hex", "$" + std::string(253, '0') + "A", 10},
    });
}

TEST_F(NumberText, DecimalText)
{
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {-1, "-1"},
        {3628800, "3628800"},
        {81648000, "81648000"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
}

struct FloatCase {
    const char* name;
    double value;
    char separator;
    const char* text;
};

TEST_F(NumberText, FloatText)
{
    const std::vector<FloatCase> cases = {
        {"zero", 0.0, ',', "0"},
        {"half with comma", 0.5, ',', "0,5"},
        {"half with point", 0.5, '.', "0.5"},
        {"whole number", 3.0, ',', "3"},
        {"ten", 10.0, '.', "10"},
        {"third: 15 decimals", 1.0 / 3.0, ',', "0,333333333333333"},
        {"two thirds: last decimal rounded", 2.0 / 3.0, '.', "0.666666666666667"},
        {"tenth: binary noise below 15 decimals", 0.1, '.', "0.1"},
        {"below the 15th decimal", 1e-16, ',', "0"},
        {"negative", -2.25, ',', "-2,25"},
        {"large whole number", 1e20, '.', "100000000000000000000"},
        {"binary noise within 15 decimals stays", 123.456, ',', "123,456000000000003"},
        {"other separator", 123.25, ';', "123;25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatText(c.value, c.separator), c.text);
    }
}

TEST_F(NumberText, FloatTextOfTheAveragesOfOrdersOneToTen)
{
    // Average inversion number of order k: total / k! = k(k-1)/4.
    const struct {
        double total;
        double factorial;
        const char* comma;
        const char* point;
    } rows[] = {
        {0, 1, "0", "0"},
        {1, 2, "0,5", "0.5"},
        {9, 6, "1,5", "1.5"},
        {72, 24, "3", "3"},
        {600, 120, "5", "5"},
        {5400, 720, "7,5", "7.5"},
        {52920, 5040, "10,5", "10.5"},
        {564480, 40320, "14", "14"},
        {6531840, 362880, "18", "18"},
        {81648000, 3628800, "22,5", "22.5"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(FloatText(r.total / r.factorial, ','), r.comma);
        EXPECT_EQ(FloatText(r.total / r.factorial, '.'), r.point);
    }
}

} // namespace
