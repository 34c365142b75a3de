// The details' lines that need no file: their joining, a load's lines where
// it could not tell a place, and a malformed number's bytes shown.
#include "CaseTable.h"
#include "DetailsText.h"
#include "Graf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using grevan_test::PrintTo;

TEST(DetailsText, LinesJoinedByLineFeeds)
{
    EXPECT_EQ(JoinDetailLines({"a", "b", "c"}), "a\nb\nc");
    EXPECT_EQ(JoinDetailLines({}), "");
}

// How the list ended or what error stopped it, when the load could not tell
// the place (the file changed after it was read: GrafLoadPosixTest): the line
// leaves the place out and says why, and a failed close is told apart.
struct PlacelessCase {
    const char* name;
    ListEnd end = ListEnd::NotReached;
    bool crBeforeLf = false;
    int error = 0;
    std::string token{};
    std::uint64_t tokenLength = 0;
    bool closeFailed = false;
    std::string line; // the line after the count of triples
};

const std::string Placeless =
    " A helye nem adható meg, mert a fájl az olvasása óta megváltozott, vagy nem olvasható újra.";

// clang-format off
const PlacelessCase PlacelessCases[] = {
    {.name = "LoneCr", .end = ListEnd::CarriageReturn,
     .line = "A lista vége: kocsivissza (CR). A fájl CR sorvégeket használ, ezért csak az eleje számít; mentse LF "
             "sorvégekkel." + Placeless},
    {.name = "CrLf", .end = ListEnd::CarriageReturn, .crBeforeLf = true,
     .line = "A lista vége: kocsivissza (CR). A fájl CR LF sorvégeket használ, ezért csak az eleje számít; mentse LF "
             "sorvégekkel." + Placeless},
    {.name = "CtrlZ", .end = ListEnd::CtrlZ, .line = "A lista vége: Ctrl-Z." + Placeless},
    {.name = "BadToken", .error = BadNumberErrorCode, .token = "9q", .tokenLength = 2,
     .line = "Hibás szám: „9q”." + Placeless},
    {.name = "TooLongToken", .error = BadNumberErrorCode, .token = std::string(32, '7'), .tokenLength = 40,
     .line = "Hibás szám: „" + std::string(32, '7') + "…” (40 karakter; egy szám legfeljebb 32 karakteres lehet)."
             + Placeless},
    {.name = "OutOfRangeVertex", .error = VertexRangeErrorCode,
     .line = "A csúcs sorszáma kívül esik a 0–999 tartományon: 1000." + Placeless},
    {.name = "ReadFailure", .error = ReadErrorCode, .line = "Olvasási hiba: Input/output error." + Placeless},
    {.name = "CloseFailure", .error = ReadErrorCode, .closeFailed = true,
     .line = "A fájl bezárása nem sikerült: Input/output error."},
};
// clang-format on

class PlacelessLines : public testing::TestWithParam<PlacelessCase> {};

TEST_P(PlacelessLines, LeaveThePlaceOut)
{
    const PlacelessCase& c = GetParam();
    TLoadDetails load;
    load.Opened = true;
    load.Stored = 1;
    load.End = c.end;
    load.CrBeforeLf = c.crBeforeLf;
    load.CutByCr = true; // the CR cut triples off
    load.Error = c.error;
    load.Token = c.token;
    load.TokenLength = c.tokenLength;
    load.Number = 1000;
    load.SystemReason = "Input/output error";
    load.CloseFailed = c.closeFailed;
    const std::vector<std::string> lines = LoadDetailLines(load);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.line);
}

INSTANTIATE_TEST_SUITE_P(Details, PlacelessLines, testing::ValuesIn(PlacelessCases), grevan_test::RowName{});

// How a malformed number's bytes are shown between the quotes: each byte can
// be told from the text, whatever the file held.
struct TokenCase {
    const char* name;
    std::string token;
    std::string shown;
};

// clang-format off
const TokenCase TokenCases[] = {
    // Valid UTF-8 shows as its characters, of any length.
    {.name = "Ascii", .token = "12a", .shown = "12a"},
    {.name = "TwoByteCharacter", .token = "5\xC3\xA9", .shown = "5é"},
    {.name = "ThreeByteCharacter", .token = "5\xE2\x82\xAC", .shown = "5€"},
    {.name = "FourByteCharacter", .token = "\xF0\x9F\x98\x80" "1", .shown = "😀1"},
    // A backslash is doubled, so that \xHH is always an escaped byte.
    {.name = "Backslash", .token = "\\x41", .shown = "\\\\x41"},
    // Bytes that are no valid UTF-8 show as \xHH, each byte on its own.
    {.name = "Latin2Byte", .token = "5\xE9", .shown = "5\\xE9"},
    {.name = "LoneContinuationByte", .token = "\x80" "1", .shown = "\\x801"},
    {.name = "CutSequence", .token = "1\xE2\x82", .shown = "1\\xE2\\x82"},
    {.name = "OverlongSlash", .token = "\xC0\xAF", .shown = "\\xC0\\xAF"},
    {.name = "Surrogate", .token = "\xED\xA0\x80", .shown = "\\xED\\xA0\\x80"},
    {.name = "BeyondU10FFFF", .token = "\xF4\x90\x80\x80", .shown = "\\xF4\\x90\\x80\\x80"},
    {.name = "LeadByteF5", .token = "\xF5\x80", .shown = "\\xF5\\x80"},
    // Valid characters that would not be seen show as their bytes too.
    {.name = "Delete", .token = "1\x7F", .shown = "1\\x7F"},
    {.name = "C1Control", .token = "1\xC2\x85", .shown = "1\\xC2\\x85"},
    {.name = "ZeroWidthSpace", .token = "1\xE2\x80\x8B" "2", .shown = "1\\xE2\\x80\\x8B2"},
    {.name = "RightToLeftOverride", .token = "1\xE2\x80\xAE" "23", .shown = "1\\xE2\\x80\\xAE23"},
    {.name = "ByteOrderMark", .token = "\xEF\xBB\xBF" "12", .shown = "\\xEF\\xBB\\xBF12"},
    {.name = "IdeographicSpace", .token = "1\xE3\x80\x80", .shown = "1\\xE3\\x80\\x80"},
    {.name = "ReplacementCharacter", .token = "1\xEF\xBF\xBD", .shown = "1\\xEF\\xBF\\xBD"},
    {.name = "Noncharacter", .token = "1\xEF\xBF\xBF", .shown = "1\\xEF\\xBF\\xBF"},
};
// clang-format on

class TokenShown : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenShown, EveryByteCanBeTold)
{
    const TokenCase& c = GetParam();
    TLoadDetails load;
    load.Opened = true;
    load.Error = BadNumberErrorCode;
    load.ErrorPlace = {2, 3};
    load.Token = c.token;
    load.TokenLength = c.token.size();
    const std::vector<std::string> lines = LoadDetailLines(load);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Hibás szám a(z) 2. sor 3. oszlopában: „" + c.shown + "”.");
}

INSTANTIATE_TEST_SUITE_P(Details, TokenShown, testing::ValuesIn(TokenCases), grevan_test::RowName{});

} // namespace
