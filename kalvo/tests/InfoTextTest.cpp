// The help file's reader: where the text ends, where lines end, which
// encoding is chosen. Byte strings are written with escapes; "\xF5" is "ő" in
// code page 1250, "\xC5\x91" the same letter in UTF-8.
#include "InfoText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    InfoEncoding encoding;
};

std::ostream& operator<<(std::ostream& os, const SplitCase& c) { return os << c.name; }

constexpr auto Cp = InfoEncoding::Cp1250;
constexpr auto U8 = InfoEncoding::Utf8;

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}

class SplitInfoTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitInfoTextTest, GivesLinesAndEncoding)
{
    const SplitCase& c = GetParam();
    const InfoLines got = SplitInfoText(c.bytes);
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.encoding, c.encoding);
}

TEST_P(SplitInfoTextTest, JoinedTextAgreesWithLines)
{
    const SplitCase& c = GetParam();
    const InfoText got = JoinInfoText(c.bytes);
    EXPECT_EQ(got.text, Joined(c.lines));
    EXPECT_EQ(got.encoding, c.encoding);
    EXPECT_FALSE(got.truncated);
}

// "" "s" keeps a hexadecimal escape from swallowing the letters after it.
const SplitCase kEnds[] = {
    {"Empty", "", {}, Cp},
    {"OneLineWithoutEnd", "abc", {"abc"}, Cp},
    {"CrLfEnds", "a\r\nb\r\nc", {"a", "b", "c"}, Cp},
    {"LoneCrEnds", "a\rb\rc", {"a", "b", "c"}, Cp},
    {"LoneLfEnds", "a\nb\nc", {"a", "b", "c"}, Cp},
    {"MixedEnds", "a\rb\nc\r\nd", {"a", "b", "c", "d"}, Cp},
    {"FinalCrLfAddsNoLine", "a\r\nb\r\n", {"a", "b"}, Cp},
    {"FinalLoneCrAddsNoLine", "a\r", {"a"}, Cp},
    {"FinalLoneLfAddsNoLine", "a\n", {"a"}, Cp},
    {"OnlyALineEnd", "\r\n", {""}, Cp},
    {"EmptyLinesInBetween", "a\r\n\r\n\r\nb", {"a", "", "", "b"}, Cp},
    {"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}, Cp},
    {"CrCrLfIsTwoEnds", "a\r\r\nb", {"a", "", "b"}, Cp},
    {"TwoFinalEndsGiveOneEmptyLine", "a\r\n\r\n", {"a", ""}, Cp},
    {"BlanksAndTabsKept", " a \tb\t\r\n", {" a \tb\t"}, Cp},
};
INSTANTIATE_TEST_SUITE_P(LineEnds, SplitInfoTextTest, testing::ValuesIn(kEnds),
    [](const auto& info) { return std::string(info.param.name); });

const SplitCase kZeroByte[] = {
    {"OnlyAZeroByte", "\0abc"s, {}, Cp},
    {"ZeroByteInTheMiddleOfALine", "ab\0cd\r\nef"s, {"ab"}, Cp},
    {"ZeroByteAfterALineEnd", "ab\r\n\0cd"s, {"ab"}, Cp},
    {"ZeroByteBetweenCrAndLf", "ab\r\0\ncd"s, {"ab"}, Cp},
    {"EncodingJudgedBeforeTheZeroByte", "\xC5\x91\0\xE1"s, {"\xC5\x91"}, U8},
    {"Cp1250AfterTheZeroByteIgnored", "abc\0\xE1"s, {"abc"}, Cp},
};
INSTANTIATE_TEST_SUITE_P(ZeroByte, SplitInfoTextTest, testing::ValuesIn(kZeroByte),
    [](const auto& info) { return std::string(info.param.name); });

const SplitCase kEncodings[] = {
    {"PureAsciiIsCp1250", "plain text\r\n", {"plain text"}, Cp},
    {"Cp1250Hungarian", "\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFA" "r\xF3g\xE9p",
        {"\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFA" "r\xF3g\xE9p"}, Cp},
    {"Utf8Hungarian", "\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91\r\n",
        {"\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91"}, U8},
    {"Utf8FourByteSequence", "\xF0\x9F\x99\x82", {"\xF0\x9F\x99\x82"}, U8},
    {"BomMakesUtf8AndIsDropped", "\xEF\xBB\xBF" "abc\r\n", {"abc"}, U8},
    {"BomAlone", "\xEF\xBB\xBF", {}, U8},
    {"BomBeforeInvalidUtf8", "\xEF\xBB\xBF\xE1", {"\xE1"}, U8},
    {"OnlyTheFirstBomDropped", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", {"\xEF\xBB\xBF" "a"}, U8},
    {"BomLaterInTheTextKept", "a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}, U8},
    {"ValidThenInvalidIsCp1250", "\xC3\xA1 \xE1", {"\xC3\xA1 \xE1"}, Cp},
    {"SequenceCutByTheEndIsCp1250", "abc\xC5", {"abc\xC5"}, Cp},
    {"SequenceCutByALineEndIsCp1250", "\xC5\r\n\x91", {"\xC5", "\x91"}, Cp},
    {"OverlongIsCp1250", "\xC0\xAF", {"\xC0\xAF"}, Cp},
    {"OverlongThreeByteIsCp1250", "\xE0\x80\xAF", {"\xE0\x80\xAF"}, Cp},
    {"SurrogateIsCp1250", "\xED\xA0\x80", {"\xED\xA0\x80"}, Cp},
    {"AboveU10FFFFIsCp1250", "\xF4\x90\x80\x80", {"\xF4\x90\x80\x80"}, Cp},
    {"LoneContinuationByteIsCp1250", "\x80", {"\x80"}, Cp},
    // The rule decides for UTF-8 whenever the bytes form it: "Ăˇ" in code
    // page 1250 is the UTF-8 form of "á".
    {"Cp1250BytesThatFormUtf8AreUtf8", "\xC3\xA1", {"\xC3\xA1"}, U8},
};
INSTANTIATE_TEST_SUITE_P(Encodings, SplitInfoTextTest, testing::ValuesIn(kEncodings),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoinInfoText, LongTextWithEveryKindOfLineEnd)
{
    std::string bytes;
    std::string expected;
    for (int i = 0; i < 10000; ++i) {
        const std::string line = "line " + std::to_string(i);
        bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
        expected += (i > 0 ? "\n" : "") + line;
    }
    const InfoText got = JoinInfoText(bytes);
    EXPECT_EQ(got.text, expected);
    EXPECT_FALSE(got.truncated);
}

// The limits, shown on small ones: 10 bytes and 3 lines.
struct LimitCase {
    const char* name;
    std::string bytes;
    std::string text;
    bool truncated;
    InfoEncoding encoding;
};

std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.name; }

class JoinInfoTextLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(JoinInfoTextLimits, KeepsWhatFits)
{
    const LimitCase& c = GetParam();
    const InfoLimits small{10, 3};
    const InfoText got = JoinInfoText(c.bytes, small);
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.truncated, c.truncated);
    EXPECT_EQ(got.encoding, c.encoding);
}

const LimitCase kLimitCases[] = {
    {"Within", "ab\r\ncd", "ab\ncd", false, Cp},
    {"ExactlyTheByteLimit", "0123456789", "0123456789", false, Cp},
    {"OnlyTheLastCrLfBeyond", "0123456789\r\n", "0123456789", false, Cp},
    {"OnlyTheLastCrBeyond", "0123456789\r", "0123456789", false, Cp},
    {"OnlyTheLastLfBeyond", "0123456789\n", "0123456789", false, Cp},
    {"CrLfSplitByTheLimit", "012345678\r\n", "012345678", false, Cp},
    {"EmptyLastLineBeyondTheLimit", "012345678\r\r", "012345678", true, Cp},
    {"EmptyLastLineAfterCrLfBeyond", "012345678\n\r\n", "012345678", true, Cp},
    {"MoreAfterALineEndAtTheLimit", "0123456789\r\nx", "0123456789", true, Cp},
    {"SecondLineCutIsLeftOut", "abc\r\n0123456789", "abc", true, Cp},
    {"OnlyLineCut", "0123456789abc", "0123456789", true, Cp},
    {"CutTwoByteUtf8LetterLeftOut", "aaaaaaaaa\xC5\x91", "aaaaaaaaa", true, U8},
    {"CutThreeByteUtf8LetterLeftOut", "aaaaaaaa\xE2\x82\xAC", "aaaaaaaa", true, U8},
    {"Cp1250LetterAtTheCutKept", "aaaaaaaaa\xC5x", "aaaaaaaaa\xC5", true, Cp},
    {"ZeroByteBeforeTheLimit", "abc\0xxxxxxxxxx"s, "abc", false, Cp},
    {"LineLimitReachedExactly", "a\nb\nc\n", "a\nb\nc", false, Cp},
    {"LineLimitWithoutFinalEnd", "a\nb\nc", "a\nb\nc", false, Cp},
    {"LineLimitCuts", "a\nb\nc\nd", "a\nb\nc", true, Cp},
    {"LineLimitKeepsEmptyLines", "a\n\n\nd", "a\n\n", true, Cp},
    {"BothLimits", "a\rb\rc\rd\reeeee", "a\nb\nc", true, Cp},
};
INSTANTIATE_TEST_SUITE_P(Limits, JoinInfoTextLimits, testing::ValuesIn(kLimitCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoinInfoText, DefaultLimitsOnAHugeFile)
{
    // What a reader passes on of a 50 MB file: its first bytes.
    const std::string line = "line of text\r\n";
    std::string bytes;
    while (bytes.size() < InfoBytesNeeded(kInfoLimits))
        bytes += line;
    bytes.resize(InfoBytesNeeded(kInfoLimits));
    const InfoText got = JoinInfoText(bytes);
    EXPECT_TRUE(got.truncated);
    EXPECT_LE(got.text.size(), kInfoLimits.bytes);
    EXPECT_EQ(static_cast<std::size_t>(std::count(got.text.begin(), got.text.end(), '\n')) + 1,
        std::min(kInfoLimits.lines, kInfoLimits.bytes / line.size()));

    const InfoText empties = JoinInfoText(std::string(InfoBytesNeeded(kInfoLimits), '\n'));
    EXPECT_TRUE(empties.truncated);
    EXPECT_EQ(empties.text, std::string(kInfoLimits.lines - 1, '\n'));
}

// The help text the project ships: code page 1250 with CR LF line ends.
class ShippedHelpFile : public testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(KALVO_DATA_DIR "/Tajekoztato.inf", std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " KALVO_DATA_DIR "/Tajekoztato.inf";
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
    }
    std::string bytes;
};

TEST_F(ShippedHelpFile, IsCodePage1250)
{
    bool nonAscii = false;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        nonAscii = nonAscii || b >= 0x80;
        // Code page 1250 leaves these five bytes undefined.
        EXPECT_TRUE(b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98)
            << "undefined byte " << int(b);
        EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n') << "control byte " << int(b);
    }
    EXPECT_TRUE(nonAscii) << "no accented letter at all";
    EXPECT_EQ(SplitInfoText(bytes).encoding, InfoEncoding::Cp1250);
    EXPECT_FALSE(JoinInfoText(bytes).truncated);
}

TEST_F(ShippedHelpFile, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
        }
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;
        }
    }
}

TEST_F(ShippedHelpFile, NamesWhatTheWindowsAndFilesShow)
{
    // The column headers as the main window shows them, and the file names.
    for (const char* text : {"Fakt(N)", "InvDb(N)", "\xC1tlag(InvDb(N))", "Max(InvDb(N))",
             "Eloszlas.", "Gyakorisag.", "Eloszl\xE1sok", "Tajekoztato.inf"})
        EXPECT_NE(bytes.find(text), std::string::npos) << text;
}

} // namespace
