/*
 * Pins down how typed order texts are read into 32-bit integers and how integers and
 * floating-point values are written back as text. The reading tests hand tables of named cases to
 * one shared helper, while the writing tests loop over tables of their own. Expected averages come
 * from the tables in KnownAnswers.h, so they do not depend on the code under test. All tests run
 * on one fixture that holds the process-wide locale fixed, which leaves the separator passed in by
 * the caller as the one that must appear in the results.
 */
#include "NumberText.h"

#include "KnownAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The C locale's name has to be read first: std::locale::global with a named locale such as
    // classic() also calls setlocale, so asking afterwards would return "C" and the earlier
    // setting would be lost.
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        m_savedGlobal = std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    // The order matters here too. Restoring a named C++ global locale sets the C locale along with
    // it, so the C locale's own name is put back last and wins where the two differed before the
    // test.
    void TearDown() override
    {
        std::locale::global(m_savedGlobal);
        std::setlocale(LC_ALL, m_saved.c_str());
    }

private:
    // Holds a copy, because the string setlocale returns may be overwritten by the next setlocale
    // call, and SetUp makes further ones.
    std::string m_saved;
    std::locale m_savedGlobal;
};

// The text is a std::string rather than a char pointer so that a case can carry an embedded NUL.
// An empty value means that the text must be rejected, which is different from a value of 0.
struct ParseCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> value;
};

// Uses EXPECT, so one failing row does not hide the rows after it; the trace adds the row's name
// and text to the failure message.
void expectParses(const std::vector<ParseCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\"");
        EXPECT_EQ(ParseOrderText(c.text), c.value);
    }
}

const std::optional<std::int32_t> Fails = std::nullopt;

// The prefixes choose the base: %101 is 4 + 1 = 5, &12 is 8 + 2 = 10, and both $A and 0x0a are 10.
// Blanks are accepted in front but not behind, and a decimal point or exponent makes the text fail
// even where its value would be whole, as with 1e1.
TEST_F(NumberText, ParseExamplesOfTheOrderBox)
{
    expectParses({
        {.name = "leading blank", .text = " 5", .value = 5},
        {.name = "plus sign", .text = "+5", .value = 5},
        {.name = "leading zero", .text = "05", .value = 5},
        {.name = "binary", .text = "%101", .value = 5},
        {.name = "dollar hex", .text = "$A", .value = 10},
        {.name = "0x hex, lower case", .text = "0x0a", .value = 10},
        {.name = "octal", .text = "&12", .value = 10},
        {.name = "binary ten", .text = "%1010", .value = 10},
        {.name = "minus zero", .text = "-0", .value = 0},
        {.name = "eleven", .text = "11", .value = 11},
        {.name = "leading tab", .text = "\t7", .value = 7},
        {.name = "plus seven", .text = "+7", .value = 7},
        {.name = "empty", .text = "", .value = Fails},
        {.name = "trailing blank", .text = "5 ", .value = Fails},
        {.name = "decimal point", .text = "1.5", .value = Fails},
        {.name = "exponent", .text = "1e1", .value = Fails},
        {.name = "letters", .text = "abc", .value = Fails},
    });
}

// The accepted order is blanks or tabs, then at most one sign, then at most one prefix, then at
// least one digit of that base up to the very end. A newline does not count as a blank. The NUL
// case gives its length of 2 explicitly, since a plain literal would stop at the NUL and become
// the valid text "5".
TEST_F(NumberText, ParseSignsPrefixesAndBlanks)
{
    expectParses({
        {.name = "blanks and tabs mixed", .text = " \t7", .value = 7},
        {.name = "0X hex, upper case", .text = "0X0A", .value = 10},
        {.name = "hex digits either case", .text = "$aBcD", .value = 0xABCD},
        {.name = "negative decimal", .text = "-5", .value = -5},
        {.name = "negative hex", .text = "-$A", .value = -10},
        {.name = "sign before blanks", .text = "- 5", .value = Fails},
        {.name = "blank between sign and prefix", .text = "-  $5", .value = Fails},
        {.name = "two signs", .text = "+-5", .value = Fails},
        {.name = "lone minus", .text = "-", .value = Fails},
        {.name = "lone plus", .text = "+", .value = Fails},
        {.name = "only blanks", .text = " \t ", .value = Fails},
        {.name = "lone dollar", .text = "$", .value = Fails},
        {.name = "lone 0x", .text = "0x", .value = Fails},
        {.name = "lone percent", .text = "%", .value = Fails},
        {.name = "lone ampersand", .text = "&", .value = Fails},
        {.name = "blank after prefix", .text = "$ 5", .value = Fails},
        {.name = "sign after prefix", .text = "$-5", .value = Fails},
        {.name = "two prefixes", .text = "$0x5", .value = Fails},
        {.name = "x without zero", .text = "x5", .value = Fails},
        {.name = "zero zero x", .text = "00x5", .value = Fails},
        {.name = "binary digit 2", .text = "%102", .value = Fails},
        {.name = "octal digit 8", .text = "&18", .value = Fails},
        {.name = "hex digit G", .text = "$1G", .value = Fails},
        {.name = "decimal with hex digit", .text = "1A", .value = Fails},
        {.name = "trailing tab", .text = "5\t", .value = Fails},
        {.name = "leading newline", .text = "\n5", .value = Fails},
        {.name = "trailing newline", .text = "5\n", .value = Fails},
        {.name = "embedded NUL", .text = std::string("5\0", 2), .value = Fails},
        {.name = "non-ASCII byte", .text = "5\xE9", .value = Fails},
        {.name = "zero", .text = "0", .value = 0},
        {.name = "hex zero", .text = "0x0", .value = 0},
    });
}

// Decimal texts are held to the signed range, while prefixed ones may fill all 32 bits and are
// read as two's complement, so $FFFFFFFF is -1. A minus sign then negates that result: -$FFFFFFFF
// gives 1, and -$80000000 wraps round to the minimum again. Leading zeros do not count towards the
// 32 bits. In octal, &37777777777 is 2 + 10 * 3 = 32 bits, and &40000000000 is 2^32, one too many.
TEST_F(NumberText, ParseRangeLimits)
{
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    expectParses({
        {.name = "largest decimal", .text = "2147483647", .value = Max},
        {.name = "one above the largest decimal", .text = "2147483648", .value = Fails},
        {.name = "smallest decimal", .text = "-2147483648", .value = Min},
        {.name = "one below the smallest decimal", .text = "-2147483649", .value = Fails},
        {.name = "far beyond the decimal range", .text = "99999999999999999999999", .value = Fails},
        {.name = "largest decimal behind leading zeros", .text = "0000000000002147483647", .value = Max},
        {.name = "all 32 bits in hex", .text = "$FFFFFFFF", .value = -1},
        {.name = "sign bit alone in hex", .text = "$80000000", .value = Min},
        {.name = "negated sign bit", .text = "-$80000000", .value = Min},
        {.name = "negated all bits", .text = "-$FFFFFFFF", .value = 1},
        {.name = "33 bits in hex", .text = "$100000000", .value = Fails},
        {.name = "32 bits behind hex leading zeros", .text = "$0000000000000000FFFFFFFF", .value = -1},
        {.name = "32 ones in binary", .text = "%11111111111111111111111111111111", .value = -1},
        {.name = "33 bits in binary", .text = "%100000000000000000000000000000000", .value = Fails},
        {.name = "all 32 bits in octal", .text = "&37777777777", .value = -1},
        {.name = "33 bits in octal", .text = "&40000000000", .value = Fails},
        {.name = "largest positive hex", .text = "0x7FFFFFFF", .value = Max},
    });
}

// The limit is 255 characters for the whole text, with blanks, zeros and prefix counted. The value
// stays 5 on both sides of the limit, so length alone decides: 254 + 1 passes, 1 + 254 + 1 fails.
TEST_F(NumberText, ParseTextLength)
{
    const std::string zeros254(254, '0');
    const std::string blanks254(254, ' ');
    expectParses({
        {.name = "255 characters with leading zeros", .text = zeros254 + "5", .value = 5},
        {.name = "256 characters with leading zeros", .text = "0" + zeros254 + "5", .value = Fails},
        {.name = "255 characters with leading blanks", .text = blanks254 + "5", .value = 5},
        {.name = "256 characters with leading blanks", .text = " " + blanks254 + "5", .value = Fails},
        {.name = "255 characters of hex", .text = "$" + std::string(253, '0') + "A", .value = 10},
    });
}

// The 64-bit minimum is the delicate case: its magnitude, 2^63, does not fit in std::int64_t, so
// negating the value before writing its digits would overflow.
TEST_F(NumberText, DecimalText)
{
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {.value = 0, .text = "0"},
        {.value = 1, .text = "1"},
        {.value = -1, .text = "-1"},
        {.value = 3628800, .text = "3628800"},
        {.value = 81648000, .text = "81648000"},
        {.value = std::numeric_limits<std::int64_t>::max(), .text = "9223372036854775807"},
        {.value = std::numeric_limits<std::int64_t>::min(), .text = "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
}

// The separator is a string, not a character, because it may take several bytes in UTF-8.
struct FloatCase {
    const char* name;
    double value;
    const char* separator;
    const char* text;
};

// The expected texts round to 15 places after the point, not to 15 significant digits, then drop
// trailing zeros and an unused separator. So 0.1 comes out clean, while 123.456, whose nearest
// double is about 123.45600000000000307, shows a 3 in the 15th place. The two-byte separator's
// literal is split before the 5, because a hex escape would otherwise take that digit in as well.
TEST_F(NumberText, FloatText)
{
    // clang-format off
    const std::vector<FloatCase> cases = {
        {.name = "zero", .value = 0.0, .separator = ",", .text = "0"},
        {.name = "half with comma", .value = 0.5, .separator = ",", .text = "0,5"},
        {.name = "half with point", .value = 0.5, .separator = ".", .text = "0.5"},
        {.name = "whole number", .value = 3.0, .separator = ",", .text = "3"},
        {.name = "ten", .value = 10.0, .separator = ".", .text = "10"},
        {.name = "third: 15 decimals", .value = 1.0 / 3.0, .separator = ",", .text = "0,333333333333333"},
        {.name = "two thirds: last decimal rounded", .value = 2.0 / 3.0, .separator = ".",
            .text = "0.666666666666667"},
        {.name = "tenth: binary noise below 15 decimals", .value = 0.1, .separator = ".", .text = "0.1"},
        {.name = "below the 15th decimal", .value = 1e-16, .separator = ",", .text = "0"},
        {.name = "negative", .value = -2.25, .separator = ",", .text = "-2,25"},
        {.name = "large whole number", .value = 1e20, .separator = ".", .text = "100000000000000000000"},
        {.name = "binary noise within 15 decimals stays", .value = 123.456, .separator = ",",
            .text = "123,456000000000003"},
        {.name = "other separator", .value = 123.25, .separator = ";", .text = "123;25"},
        {.name = "separator of two UTF-8 bytes", .value = 7.5, .separator = "\xD9\xAB", .text = "7\xD9\xAB" "5"},
        {.name = "no separator to write", .value = 3.0, .separator = "\xD9\xAB", .text = "3"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatText(c.value, c.separator), c.text);
    }
}

// Starts at order 1 because entry 0 of AverageTexts is an empty placeholder. The averages are
// multiples of one half, which a double holds exactly, so no rounding noise can appear.
TEST_F(NumberText, FloatTextOfTheAveragesOfOrdersOneToTen)
{
    // Average inversion number of order n: total / n! = n(n-1)/4.
    for (std::size_t n = 1; n <= 10; ++n) {
        // Both operands are converted first, since integer division would lose the halves: order 2
        // is 1 / 2 = 0.5, and order 10 is 81648000 / 3628800 = 22.5.
        const double average = double(known::InversionTotals[n]) / double(known::Factorials[n]);
        // The table is written with commas, so the text for the point is derived from it instead
        // of being kept twice.
        std::string point = known::AverageTexts[n];
        std::replace(point.begin(), point.end(), ',', '.');
        EXPECT_EQ(FloatText(average, ","), known::AverageTexts[n]) << "order " << n;
        EXPECT_EQ(FloatText(average, "."), point) << "order " << n;
    }
}

struct FixedCase {
    const char* name;
    double value;
    int decimals;
    std::string separator;
    std::string text;
};

TEST_F(NumberText, FixedTextRoundsAndWritesTheSeparatorGiven)
{
    // clang-format off
    const FixedCase cases[] = {
        {.name = "rounds to the nearest", .value = 3.32916, .decimals = 3, .separator = ",", .text = "3,329"},
        {.name = "keeps trailing zeros", .value = 0.5, .decimals = 3, .separator = ",", .text = "0,500"},
        {.name = "small distance", .value = 0.0050191848, .decimals = 4, .separator = ".", .text = "0.0050"},
        {.name = "carry into the units", .value = 0.99996, .decimals = 4, .separator = ",", .text = "1,0000"},
        {.name = "no decimals, no separator", .value = 2.6, .decimals = 0, .separator = ",", .text = "3"},
        {.name = "separator of several bytes", .value = 1.25, .decimals = 2, .separator = "\u066B", .text = "1\u066B25"},
        {.name = "negative", .value = -0.126, .decimals = 2, .separator = ",", .text = "-0,13"},
    };
    // clang-format on
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FixedText(c.value, c.decimals, c.separator), c.text);
    }
}

} // namespace
