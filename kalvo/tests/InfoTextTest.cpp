// The help file's reader: where the text ends, where lines end, which
// encoding is chosen, what the limits keep. Each row holds both JoinInfoText
// and the tests' own reading of the rules (InfoTextReference.h, the fuzz
// target's oracle) to its known answer. Byte strings are written with
// escapes; "\xF5" is "ő" in code page 1250, "\xC5\x91" the same letter in
// UTF-8.
#include "InfoText.h"

#include "InfoTextReference.h"
#include "TestSupport.h"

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
using kalvo_test::PrintTo;

// Tables of bytes with known answers are run through two readings of the help file's rules, so a
// mistake in either shows up against the row and not just against the other reading. The split
// rows reach SplitInfoText and JoinInfoText in two separate tests without limits of their own; the
// limit rows pass through JoinInfoText and ReferenceJoinInfoText in one loop. Generated texts then
// try the default limits, and a fixture loads the shipped help file and checks its raw bytes.
struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    InfoEncoding encoding;
};

// Short names for the tables. Text of ASCII bytes alone expects Cp, since UTF-8 is chosen only
// after a byte-order mark or for well-formed bytes with one above 0x7F.
constexpr auto Cp = InfoEncoding::Cp1250;
constexpr auto U8 = InfoEncoding::Utf8;

// Puts a line feed between lines and none after the last, the form JoinInfoText gives. {"a", ""}
// becomes "a\n", while no lines and one empty line both become "", so the text alone can't tell
// these two apart.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}

// Each row of the three tables instantiated below runs through both tests. GoogleTest wants the
// names of a suite's rows unique and made of letters, digits and underscores, hence names without
// blanks.
class SplitInfoTextTest : public testing::TestWithParam<SplitCase> {};

// The tests' own reading, which the fuzz target holds JoinInfoText to.
TEST_P(SplitInfoTextTest, GivesLinesAndEncoding)
{
    const SplitCase& c = GetParam();
    const InfoLines got = SplitInfoText(c.bytes);
    // Lines are compared as undecoded bytes: an accented letter stays as the file has it, and only
    // the line ends and a leading byte-order mark are gone.
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.encoding, c.encoding);
}

TEST_P(SplitInfoTextTest, JoinedTextAgreesWithLines)
{
    const SplitCase& c = GetParam();
    // Without a second argument the default limits hold. The rows are far shorter than these, so
    // nothing may be left out.
    const InfoText got = JoinInfoText(c.bytes);
    EXPECT_EQ(got.text, Joined(c.lines));
    // The count tells what the joined text can't: the rows "" and "\r\n" both give an empty text,
    // but the first has no line and the second has one.
    EXPECT_EQ(got.lines, c.lines.size());
    EXPECT_EQ(got.encoding, c.encoding);
    EXPECT_FALSE(got.truncated);
}

// "" "s" keeps a hexadecimal escape from swallowing the letters after it.
// clang-format off
const SplitCase kEnds[] = {
    {.name = "Empty", .bytes = "", .lines = {}, .encoding = Cp},
    {.name = "OneLineWithoutEnd", .bytes = "abc", .lines = {"abc"}, .encoding = Cp},
    {.name = "CrLfEnds", .bytes = "a\r\nb\r\nc", .lines = {"a", "b", "c"}, .encoding = Cp},
    {.name = "LoneCrEnds", .bytes = "a\rb\rc", .lines = {"a", "b", "c"}, .encoding = Cp},
    {.name = "LoneLfEnds", .bytes = "a\nb\nc", .lines = {"a", "b", "c"}, .encoding = Cp},
    {.name = "MixedEnds", .bytes = "a\rb\nc\r\nd", .lines = {"a", "b", "c", "d"}, .encoding = Cp},
    {.name = "FinalCrLfAddsNoLine", .bytes = "a\r\nb\r\n", .lines = {"a", "b"}, .encoding = Cp},
    {.name = "FinalLoneCrAddsNoLine", .bytes = "a\r", .lines = {"a"}, .encoding = Cp},
    {.name = "FinalLoneLfAddsNoLine", .bytes = "a\n", .lines = {"a"}, .encoding = Cp},
    {.name = "OnlyALineEnd", .bytes = "\r\n", .lines = {""}, .encoding = Cp},
    {.name = "EmptyLinesInBetween", .bytes = "a\r\n\r\n\r\nb", .lines = {"a", "", "", "b"}, .encoding = Cp},
    {.name = "LfCrIsTwoEnds", .bytes = "a\n\rb", .lines = {"a", "", "b"}, .encoding = Cp},
    {.name = "CrCrLfIsTwoEnds", .bytes = "a\r\r\nb", .lines = {"a", "", "b"}, .encoding = Cp},
    {.name = "TwoFinalEndsGiveOneEmptyLine", .bytes = "a\r\n\r\n", .lines = {"a", ""}, .encoding = Cp},
    {.name = "BlanksAndTabsKept", .bytes = " a \tb\t\r\n", .lines = {" a \tb\t"}, .encoding = Cp},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(LineEnds, SplitInfoTextTest, testing::ValuesIn(kEnds), kalvo_test::RowName{});

// clang-format off
const SplitCase kZeroByte[] = {
    {.name = "OnlyAZeroByte", .bytes = "\0abc"s, .lines = {}, .encoding = Cp},
    {.name = "ZeroByteInTheMiddleOfALine", .bytes = "ab\0cd\r\nef"s, .lines = {"ab"}, .encoding = Cp},
    {.name = "ZeroByteAfterALineEnd", .bytes = "ab\r\n\0cd"s, .lines = {"ab"}, .encoding = Cp},
    {.name = "ZeroByteBetweenCrAndLf", .bytes = "ab\r\0\ncd"s, .lines = {"ab"}, .encoding = Cp},
    {.name = "EncodingJudgedBeforeTheZeroByte", .bytes = "\xC5\x91\0\xE1"s, .lines = {"\xC5\x91"},
        .encoding = U8},
    {.name = "Cp1250AfterTheZeroByteIgnored", .bytes = "abc\0\xE1"s, .lines = {"abc"}, .encoding = Cp},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ZeroByte, SplitInfoTextTest, testing::ValuesIn(kZeroByte), kalvo_test::RowName{});

// clang-format off
const SplitCase kEncodings[] = {
    {.name = "PureAsciiIsCp1250", .bytes = "plain text\r\n", .lines = {"plain text"}, .encoding = Cp},
    {.name = "Cp1250Hungarian", .bytes = "\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFA" "r\xF3g\xE9p",
        .lines = {"\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFA" "r\xF3g\xE9p"}, .encoding = Cp},
    {.name = "Utf8Hungarian", .bytes = "\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91\r\n",
        .lines = {"\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91"}, .encoding = U8},
    {.name = "Utf8FourByteSequence", .bytes = "\xF0\x9F\x99\x82", .lines = {"\xF0\x9F\x99\x82"},
        .encoding = U8},
    {.name = "BomMakesUtf8AndIsDropped", .bytes = "\xEF\xBB\xBF" "abc\r\n", .lines = {"abc"}, .encoding = U8},
    {.name = "BomAlone", .bytes = "\xEF\xBB\xBF", .lines = {}, .encoding = U8},
    {.name = "BomBeforeInvalidUtf8", .bytes = "\xEF\xBB\xBF\xE1", .lines = {"\xE1"}, .encoding = U8},
    {.name = "OnlyTheFirstBomDropped", .bytes = "\xEF\xBB\xBF\xEF\xBB\xBF" "a",
        .lines = {"\xEF\xBB\xBF" "a"}, .encoding = U8},
    {.name = "BomLaterInTheTextKept", .bytes = "a\xEF\xBB\xBF", .lines = {"a\xEF\xBB\xBF"}, .encoding = U8},
    {.name = "ValidThenInvalidIsCp1250", .bytes = "\xC3\xA1 \xE1", .lines = {"\xC3\xA1 \xE1"},
        .encoding = Cp},
    {.name = "SequenceCutByTheEndIsCp1250", .bytes = "abc\xC5", .lines = {"abc\xC5"}, .encoding = Cp},
    {.name = "SequenceCutByALineEndIsCp1250", .bytes = "\xC5\r\n\x91", .lines = {"\xC5", "\x91"},
        .encoding = Cp},
    {.name = "OverlongIsCp1250", .bytes = "\xC0\xAF", .lines = {"\xC0\xAF"}, .encoding = Cp},
    {.name = "OverlongThreeByteIsCp1250", .bytes = "\xE0\x80\xAF", .lines = {"\xE0\x80\xAF"}, .encoding = Cp},
    {.name = "SurrogateIsCp1250", .bytes = "\xED\xA0\x80", .lines = {"\xED\xA0\x80"}, .encoding = Cp},
    {.name = "AboveU10FFFFIsCp1250", .bytes = "\xF4\x90\x80\x80", .lines = {"\xF4\x90\x80\x80"},
        .encoding = Cp},
    {.name = "LoneContinuationByteIsCp1250", .bytes = "\x80", .lines = {"\x80"}, .encoding = Cp},
    // The edges of the well-formed sequences (Unicode Table 3-7).
    {.name = "SmallestAfterLeadE0IsUtf8", .bytes = "\xE0\xA0\x80", .lines = {"\xE0\xA0\x80"}, .encoding = U8},
    {.name = "LastBeforeTheSurrogatesIsUtf8", .bytes = "\xED\x9F\xBF", .lines = {"\xED\x9F\xBF"},
        .encoding = U8},
    {.name = "LargestCodePointIsUtf8", .bytes = "\xF4\x8F\xBF\xBF", .lines = {"\xF4\x8F\xBF\xBF"},
        .encoding = U8},
    {.name = "OverlongTwoByteC1IsCp1250", .bytes = "\xC1\xBF", .lines = {"\xC1\xBF"}, .encoding = Cp},
    {.name = "OverlongFourByteIsCp1250", .bytes = "\xF0\x8F\xBF\xBF", .lines = {"\xF0\x8F\xBF\xBF"},
        .encoding = Cp},
    {.name = "LeadByteF5IsCp1250", .bytes = "\xF5\x80\x80\x80", .lines = {"\xF5\x80\x80\x80"},
        .encoding = Cp},
    // The rule decides for UTF-8 whenever the bytes form it: "Ăˇ" in code
    // page 1250 is the UTF-8 form of "á".
    {.name = "Cp1250BytesThatFormUtf8AreUtf8", .bytes = "\xC3\xA1", .lines = {"\xC3\xA1"}, .encoding = U8},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Encodings, SplitInfoTextTest, testing::ValuesIn(kEncodings), kalvo_test::RowName{});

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
    // The text is about 100 KB in 10,000 lines, so this also needs both default limits to lie
    // above that.
    EXPECT_FALSE(got.truncated);
}

// The limits, shown on small ones: 10 bytes and 3 lines. A line is kept when
// it ends within the first 10 bytes (its line end may lie beyond).
struct LimitCase {
    // Names the row in the test's name, so it has to be unique within kLimitCases.
    const char* name;
    std::string bytes;
    // The kept lines joined by single line feeds, whatever line ends the bytes have.
    std::string text;
    std::size_t kept; // lines
    // Set when a whole line is left out, not when bytes are. "0123456789\r\n" loses just its line
    // end to the 10-byte limit and stays false; with an "x" after it a second line is lost and it
    // becomes true.
    bool truncated;
    // Judged on the bytes up to the end of the last kept line. When nothing is kept, a byte-order
    // mark alone still makes it UTF-8.
    InfoEncoding encoding;
};

class JoinInfoTextLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(JoinInfoTextLimits, KeepsWhatFits)
{
    const LimitCase& c = GetParam();
    // Bytes come first, then lines. In "abc\r\n0123456789" the second line ends at byte 15, beyond
    // 10, so the byte limit drops it. In "a\nb\nc\nd" the "d" ends at byte 7 and would fit, so
    // there it is the line limit that cuts.
    const InfoLimits small{10, 3};
    // The list holds both results for the length of the loop: JoinInfoText's first, the
    // reference's second. Checking the reference here too keeps it fit to judge other inputs.
    for (const InfoText& got : {JoinInfoText(c.bytes, small), ReferenceJoinInfoText(c.bytes, small)}) {
        EXPECT_EQ(got.text, c.text);
        // Needed beside the text, because an empty text may come from no kept line or from one
        // empty line.
        EXPECT_EQ(got.lines, c.kept);
        EXPECT_EQ(got.truncated, c.truncated);
        EXPECT_EQ(got.encoding, c.encoding);
    }
}

// clang-format off
const LimitCase kLimitCases[] = {
    {.name = "Within", .bytes = "ab\r\ncd", .text = "ab\ncd", .kept = 2, .truncated = false, .encoding = Cp},
    {.name = "ExactlyTheByteLimit", .bytes = "0123456789", .text = "0123456789", .kept = 1, .truncated = false,
        .encoding = Cp},
    {.name = "OnlyTheLastCrLfBeyond", .bytes = "0123456789\r\n", .text = "0123456789", .kept = 1,
        .truncated = false, .encoding = Cp},
    {.name = "OnlyTheLastCrBeyond", .bytes = "0123456789\r", .text = "0123456789", .kept = 1, .truncated = false,
        .encoding = Cp},
    {.name = "OnlyTheLastLfBeyond", .bytes = "0123456789\n", .text = "0123456789", .kept = 1, .truncated = false,
        .encoding = Cp},
    {.name = "CrLfSplitByTheLimit", .bytes = "012345678\r\n", .text = "012345678", .kept = 1, .truncated = false,
        .encoding = Cp},
    // An empty line that starts at the limit ends there too.
    {.name = "EmptyLastLineEndingAtTheLimit", .bytes = "012345678\r\r", .text = "012345678\n", .kept = 2,
        .truncated = false, .encoding = Cp},
    {.name = "EmptyLastLineAfterCrLfEndingAtTheLimit", .bytes = "012345678\n\r\n", .text = "012345678\n",
        .kept = 2, .truncated = false, .encoding = Cp},
    {.name = "EmptyLineBeyondTheLimit", .bytes = "0123456789\r\n\r\n", .text = "0123456789", .kept = 1,
        .truncated = true, .encoding = Cp},
    {.name = "MoreAfterALineEndAtTheLimit", .bytes = "0123456789\r\nx", .text = "0123456789", .kept = 1,
        .truncated = true, .encoding = Cp},
    {.name = "SecondLineCutIsLeftOut", .bytes = "abc\r\n0123456789", .text = "abc", .kept = 1, .truncated = true,
        .encoding = Cp},
    {.name = "FirstLineLongerThanTheLimitLeavesNothing", .bytes = "0123456789abc", .text = "", .kept = 0,
        .truncated = true, .encoding = Cp},
    {.name = "FirstLineOneByteTooLong", .bytes = "0123456789a\r\n", .text = "", .kept = 0, .truncated = true,
        .encoding = Cp},
    // The encoding is judged on the kept lines only.
    {.name = "Utf8LineBeyondTheLimitNotJudged", .bytes = "abc\r\n\xC5\x91\xC5\x91\xC5\x91\xC5\x91", .text = "abc",
        .kept = 1, .truncated = true, .encoding = Cp},
    {.name = "Cp1250LineBeyondTheLimitNotJudged", .bytes = "\xC5\x91\r\n\xE1\xE1\xE1\xE1\xE1\xE1\xE1", .text = "\xC5\x91",
        .kept = 1, .truncated = true, .encoding = U8},
    {.name = "Utf8LetterEndingAtTheLimitKept", .bytes = "aaaaaaaa\xC5\x91\r\nb", .text = "aaaaaaaa\xC5\x91",
        .kept = 1, .truncated = true, .encoding = U8},
    {.name = "Utf8LetterAcrossTheLimitLeftOut", .bytes = "aaaaaaaaa\xC5\x91", .text = "", .kept = 0,
        .truncated = true, .encoding = Cp},
    // The byte-order mark counts towards the limit.
    {.name = "BomAndALineEndingAtTheLimit", .bytes = "\xEF\xBB\xBF" "0123456", .text = "0123456", .kept = 1,
        .truncated = false, .encoding = U8},
    {.name = "BomPushesTheLineBeyondTheLimit", .bytes = "\xEF\xBB\xBF" "01234567", .text = "", .kept = 0,
        .truncated = true, .encoding = U8},
    {.name = "ZeroByteBeforeTheLimit", .bytes = "abc\0xxxxxxxxxx"s, .text = "abc", .kept = 1, .truncated = false,
        .encoding = Cp},
    {.name = "LineLimitReachedExactly", .bytes = "a\nb\nc\n", .text = "a\nb\nc", .kept = 3, .truncated = false,
        .encoding = Cp},
    {.name = "LineLimitWithoutFinalEnd", .bytes = "a\nb\nc", .text = "a\nb\nc", .kept = 3, .truncated = false,
        .encoding = Cp},
    {.name = "LineLimitCuts", .bytes = "a\nb\nc\nd", .text = "a\nb\nc", .kept = 3, .truncated = true,
        .encoding = Cp},
    {.name = "LineLimitKeepsEmptyLines", .bytes = "a\n\n\nd", .text = "a\n\n", .kept = 3, .truncated = true,
        .encoding = Cp},
    {.name = "BothLimits", .bytes = "a\rb\rc\rd\reeeee", .text = "a\nb\nc", .kept = 3, .truncated = true,
        .encoding = Cp},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Limits, JoinInfoTextLimits, testing::ValuesIn(kLimitCases), kalvo_test::RowName{});

TEST(JoinInfoText, DefaultLimitsOnAHugeFile)
{
    // What a reader passes on of a 50 MB file: its first bytes.
    const std::string line = "line of text\r\n";
    // Whole lines are added until there are enough bytes, then the text is cut to the exact count.
    // It may therefore end inside a line, as a read of a fixed length does.
    std::string bytes;
    while (bytes.size() < InfoBytesNeeded(kInfoLimits))
        bytes += line;
    bytes.resize(InfoBytesNeeded(kInfoLimits));
    const InfoText got = JoinInfoText(bytes);
    EXPECT_TRUE(got.truncated);
    // Joining can't make the text longer than its source: each kept line ends within the byte
    // limit, and a line end of one or two bytes becomes a single line feed.
    EXPECT_LE(got.text.size(), kInfoLimits.bytes);
    // Line feeds stand between lines, so there is one fewer than lines. The other side is the
    // smaller of the line limit and the number of 14-byte lines (12 letters and blanks, then CR
    // LF) that fit the byte limit.
    EXPECT_EQ(static_cast<std::size_t>(std::count(got.text.begin(), got.text.end(), '\n')) + 1,
              std::min(kInfoLimits.lines, kInfoLimits.bytes / line.size()));
    // Together with the check before, this says that the line limit is the one that cuts here. If
    // the limits change so that fewer 14-byte lines fit the bytes than the line limit allows, this
    // check fails.
    EXPECT_EQ(got.lines, kInfoLimits.lines);

    // Each byte is an empty line of its own, the cheapest kind of line, so the line limit is
    // reached well before the byte limit. The kept lines are empty and leave only the separators,
    // one fewer than the limit.
    const InfoText empties = JoinInfoText(std::string(InfoBytesNeeded(kInfoLimits), '\n'));
    EXPECT_TRUE(empties.truncated);
    EXPECT_EQ(empties.text, std::string(kInfoLimits.lines - 1, '\n'));
}

// The help text the project ships: code page 1250 with CR LF line ends.
class ShippedHelpFile : public testing::Test {
protected:
    // A fatal failure here keeps the test's body from running, so the tests below can count on a
    // file that was read and isn't empty.
    void SetUp() override
    {
        // Binary mode hands over the bytes as they are, which the checks of CR and LF need on
        // systems that translate line ends.
        std::ifstream in(KALVO_DATA_DIR "/Tajekoztato.inf", std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " KALVO_DATA_DIR "/Tajekoztato.inf";
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The loops over the bytes would pass on an empty file without checking anything.
        ASSERT_FALSE(bytes.empty());
    }
    // The file's undecoded bytes; an accented letter is one byte here.
    std::string bytes;
};

TEST_F(ShippedHelpFile, IsCodePage1250)
{
    bool nonAscii = false;
    for (const char c : bytes) {
        // A plain char may be signed, and then 0xE1 would be negative and fail every comparison
        // below.
        const auto b = static_cast<unsigned char>(c);
        nonAscii = nonAscii || b >= 0x80;
        // Code page 1250 leaves these five bytes undefined.
        EXPECT_TRUE(b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98) << "undefined byte " << int(b);
        // This refuses tabs and zero bytes as well. A zero byte would end the text early for
        // JoinInfoText.
        EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n') << "control byte " << int(b);
    }
    // Without this the encoding check would prove little, since pure ASCII is judged to be code
    // page 1250 too.
    EXPECT_TRUE(nonAscii) << "no accented letter at all";
    // The accented bytes must not happen to form valid UTF-8 as a whole, or the reader would
    // choose UTF-8 for the file.
    EXPECT_EQ(JoinInfoText(bytes).encoding, InfoEncoding::Cp1250);
    EXPECT_FALSE(JoinInfoText(bytes).truncated);
}

TEST_F(ShippedHelpFile, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each CR is checked against the byte after it and each LF against the byte before it, so
        // a stray one of either kind is reported with its place.
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
        }
        if (bytes[i] == '\n') {
            // The test of i comes first, because for a line feed at the very start i - 1 would
            // wrap round to a huge index.
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;
        }
    }
}

// The search runs over undecoded bytes, so accented letters are written in code page 1250: 0xC1 is
// "Á" and 0xE1 is "á". The names ending in a dot match whatever extension follows.
TEST_F(ShippedHelpFile, NamesWhatTheWindowsAndFilesShow)
{
    // The column headers as the main window shows them, and the file names.
    for (const char* text : {"Fakt(N)", "InvDb(N)", "\xC1tlag(InvDb(N))", "Max(InvDb(N))", "Eloszlas.", "Gyakorisag.",
                             "Eloszl\xE1sok", "Tajekoztato.inf"})
        EXPECT_NE(bytes.find(text), std::string::npos) << text;
}

} // namespace
