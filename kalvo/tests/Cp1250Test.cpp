// Code page 1250 decoded by the core. The expected characters of the upper
// half were written out by Python's own "cp1250" codec, sixteen bytes a row,
// and are kept here as text; the bytes Python leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) are the C1 controls Windows' MultiByteToWideChar and ICU
// give for them.
#include "Cp1250.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using kalvo_test::PrintTo;

struct RowCase {
    const char* name;
    unsigned first; // the row's first byte
    std::u16string expected;
};

// clang-format off
const RowCase kRows[] = {
    {.name = "Bytes80To8F", .first = 0x80, .expected = u"€\u0081‚\u0083„…†‡\u0088‰Š‹ŚŤŽŹ"},
    {.name = "Bytes90To9F", .first = 0x90, .expected = u"\u0090‘’“”•–—\u0098™š›śťžź"},
    {.name = "BytesA0ToAF", .first = 0xA0, .expected = u"\u00A0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00AD®Ż"},
    {.name = "BytesB0ToBF", .first = 0xB0, .expected = u"°±˛ł´µ¶·¸ąş»Ľ˝ľż"},
    {.name = "BytesC0ToCF", .first = 0xC0, .expected = u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎ"},
    {.name = "BytesD0ToDF", .first = 0xD0, .expected = u"ĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß"},
    {.name = "BytesE0ToEF", .first = 0xE0, .expected = u"ŕáâăäĺćçčéęëěíîď"},
    {.name = "BytesF0ToFF", .first = 0xF0, .expected = u"đńňóôőö÷řůúűüýţ˙"},
};
// clang-format on

class Cp1250Row : public testing::TestWithParam<RowCase> {};

TEST_P(Cp1250Row, EachByteIsItsCharacter)
{
    std::string bytes;
    for (unsigned b = GetParam().first; b < GetParam().first + 16; ++b)
        bytes += static_cast<char>(b);
    ASSERT_EQ(GetParam().expected.size(), 16u);
    const std::u16string decoded = DecodeCp1250(bytes);
    ASSERT_EQ(decoded.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(int(decoded[i]), int(GetParam().expected[i])) << "byte " << std::hex << GetParam().first + i;
}

INSTANTIATE_TEST_SUITE_P(UpperHalf, Cp1250Row, testing::ValuesIn(kRows), kalvo_test::RowName{});

TEST(Cp1250, AsciiAndControlsStayAsTheyAre)
{
    std::string bytes;
    for (unsigned b = 0; b < 0x80; ++b)
        bytes += static_cast<char>(b);
    const std::u16string decoded = DecodeCp1250(bytes);
    ASSERT_EQ(decoded.size(), 0x80u);
    for (unsigned b = 0; b < 0x80; ++b)
        EXPECT_EQ(int(decoded[b]), int(b));
}

TEST(Cp1250, EmptyGivesEmpty)
{
    EXPECT_TRUE(DecodeCp1250("").empty());
}

TEST(Cp1250, ShippedHelpFileStartsWithItsHungarianTitle)
{
    std::ifstream in(KALVO_DATA_DIR "/Tajekoztato.inf", std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " KALVO_DATA_DIR "/Tajekoztato.inf";
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::u16string title = u"Tájékoztató – Kalvo\r\nPermutációk inverziószám-vizsgálata\r\n";
    EXPECT_EQ(DecodeCp1250(bytes).substr(0, title.size()), title);
}

} // namespace
