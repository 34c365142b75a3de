// The loader: the reading rules on small files, the state of the record
// after a load, the errors, and reading in blocks.
#include "Graf.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Cell {
    std::uint16_t u;
    std::uint16_t v;
    std::uint8_t w; // expected in [u][v] and [v][u] of both matrices
};

struct LoadCase {
    const char* name;
    std::string bytes;
    int errorCode;          // 0: the load succeeds
    std::string message;    // the error's message
    std::uint32_t edgeCount;
    std::vector<std::uint16_t> present; // exactly these vertices are present
    std::vector<Cell> cells;
};

std::string PrintCase(const testing::TestParamInfo<LoadCase>& info)
{
    return info.param.name;
}

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string LongZeros32 = std::string(31, '0') + "5"; // 32 characters
const std::string LongZeros33 = std::string(32, '0') + "5"; // 33 characters

// The reading rules, one small file per row.
const LoadCase LoadCases[] = {
    // Line ends.
    {"LfLinesAddEndTriple", "1 2 5\n2 3 7\n", 0, "", 3, {0, 1, 2, 3}, {{1, 2, 5}, {2, 3, 7}}},
    {"CrLfLinesStopAtFirstCr", "1 2 5\r\n2 3 7\r\n", 0, "", 1, {1, 2}, {{1, 2, 5}, {2, 3, NoEdge}}},
    {"OneLineWithoutTrailingCharacter", "1 2 5 2 3 7", 0, "", 2, {1, 2, 3}, {{1, 2, 5}, {2, 3, 7}}},
    {"EmptyFile", "", 0, "", 0, {}, {}},
    {"LeadingCr", "\r1 2 5\n", 0, "", 0, {}, {{1, 2, NoEdge}}},
    {"LeadingLfIsSkipped", "\n1 2 5", 0, "", 1, {1, 2}, {{1, 2, 5}}},
    {"CrAfterVertexDoesNotEndTriple", "1\r2\r5", 0, "", 1, {1, 2}, {{1, 2, 5}}},
    {"TrailingBlanksGiveEndTriple", "1 2 5 \t ", 0, "", 2, {0, 1, 2}, {{1, 2, 5}}},
    {"OnlyBlanksGiveEndTriple", "  \n", 0, "", 1, {0}, {}},
    {"ControlCharactersAreBlanks", "1\t2\x01" "5\x0b\f3\x1f" "4 6", 0, "", 2, {1, 2, 3, 4}, {{1, 2, 5}, {3, 4, 6}}},
    // Values.
    {"Weight300KeepsLow8Bits", "1 2 300", 0, "", 1, {1, 2}, {{1, 2, 44}}},
    {"WeightMinus1IsNoEdge", "1 2 -1", 0, "", 1, {1, 2}, {{1, 2, NoEdge}}},
    {"LargestDecimalWeight", "1 2 2147483647", 0, "", 1, {1, 2}, {{1, 2, 255}}},
    {"SmallestDecimalIsVertex0", "-2147483648 2 7", 0, "", 1, {0, 2}, {{0, 2, 7}}},
    {"VertexKeepsLow16Bits", "65541 2 7", 0, "", 1, {2, 5}, {{5, 2, 7}}},
    {"PlusSignAndLeadingZeros", "+1 002 +07", 0, "", 1, {1, 2}, {{1, 2, 7}}},
    {"LoopOnOneVertex", "3 3 4", 0, "", 1, {3}, {{3, 3, 4}}},
    {"LaterTripleOverwrites", "1 2 5 2 1 9", 0, "", 2, {1, 2}, {{1, 2, 9}}},
    {"CutShortTripleReadsZeros", "4 9", 0, "", 1, {4, 9}, {{4, 9, 0}}},
    {"CutShortAfterOneNumber", "1 2 5 6", 0, "", 2, {0, 1, 2, 6}, {{1, 2, 5}, {6, 0, 0}}},
    // Hexadecimal forms, either case, with a sign before the prefix.
    {"HexDollar", "$a $1F $fe", 0, "", 1, {10, 31}, {{10, 31, 254}}},
    {"HexX", "x10 X11 xFf", 0, "", 1, {16, 17}, {{16, 17, 255}}},
    {"Hex0x", "0x12 0X13 0x0", 0, "", 1, {18, 19}, {{18, 19, 0}}},
    {"HexAllBitsIsMinus1", "1 2 $FFFFFFFF", 0, "", 1, {1, 2}, {{1, 2, NoEdge}}},
    {"SignedHex", "+$14 -$FFFFFFEB 0x3", 0, "", 1, {20, 21}, {{20, 21, 3}}},
    {"NegativeHexWeight", "1 2 -$10", 0, "", 1, {1, 2}, {{1, 2, 240}}},
    // Ctrl-Z ends the data.
    {"CtrlZAfterWeightEndsList", "1 2 5\x1a" "3 4 6\n", 0, "", 1, {1, 2}, {{1, 2, 5}, {3, 4, NoEdge}}},
    {"CtrlZAfterBlankGivesEndTriple", "1 2 5 \x1a" "3 4 6", 0, "", 2, {0, 1, 2}, {{1, 2, 5}, {3, 4, NoEdge}}},
    {"CtrlZInsideNumberEndsIt", "12\x1a" "3 4", 0, "", 1, {0, 12}, {{12, 0, 0}}},
    {"CtrlZFirst", "\x1a" "1 2 5", 0, "", 0, {}, {}},
    // Token length.
    {"TokenOf32Characters", "1 2 " + LongZeros32, 0, "", 1, {1, 2}, {{1, 2, 5}}},
    {"TokenOf33CharactersIsInvalid", "1 2 " + LongZeros33, 106, "Invalid numeric input", 0, {}, {{1, 2, NoEdge}}},
    // Malformed numbers: the triple is read to its end, not stored; earlier ones stay.
    {"LetterAsWeight", "1 2 q", 106, "Invalid numeric input", 0, {}, {{1, 2, NoEdge}}},
    {"InvalidTokenMidTriple", "1 2 5\n3 q 4\n", 106, "Invalid numeric input", 1, {1, 2}, {{1, 2, 5}, {3, 4, NoEdge}}},
    {"DecimalOverflow", "1 2147483648 5", 106, "Invalid numeric input", 0, {}, {}},
    {"DecimalUnderflow", "1 -2147483649 5", 106, "Invalid numeric input", 0, {}, {}},
    {"HexWiderThan32Bits", "1 2 $100000000", 106, "Invalid numeric input", 0, {}, {}},
    {"PrefixWithoutDigits", "1 2 0x", 106, "Invalid numeric input", 0, {}, {}},
    {"DollarWithoutDigits", "1 2 $", 106, "Invalid numeric input", 0, {}, {}},
    {"LoneSign", "1 2 -", 106, "Invalid numeric input", 0, {}, {}},
    {"DoubleSign", "1 2 --5", 106, "Invalid numeric input", 0, {}, {}},
    {"SignAfterPrefix", "1 2 $-5", 106, "Invalid numeric input", 0, {}, {}},
    {"TrailingSign", "1 2 5-", 106, "Invalid numeric input", 0, {}, {}},
    {"DecimalPoint", "1 2 1.5", 106, "Invalid numeric input", 0, {}, {}},
    {"Exponent", "1 2 1e3", 106, "Invalid numeric input", 0, {}, {}},
    {"HexDigitInDecimal", "1 2 1a", 106, "Invalid numeric input", 0, {}, {}},
    {"ZeroBeforeHexPrefix", "1 2 00x5", 106, "Invalid numeric input", 0, {}, {}},
    // Vertex numbers outside 0..999 after keeping their low 16 bits.
    {"VertexOutOfRange", "1 2 5\n1000 3 4\n", 201, "Vertex number out of range: 1000", 1, {1, 2}, {{1, 2, 5}}},
    {"SecondVertexOutOfRange", "3 65535 4", 201, "Vertex number out of range: 65535", 0, {}, {}},
    {"NegativeVertex", "-1 2 3", 201, "Vertex number out of range: -1", 0, {}, {}},
    {"HexVertexOutOfRange", "$3E8 1 1", 201, "Vertex number out of range: 1000", 0, {}, {}},
    {"InvalidNumberBeforeRange", "5000 q 1", 106, "Invalid numeric input", 0, {}, {}},
};

void ExpectLoaded(const TGraph& graph, const LoadCase& c)
{
    EXPECT_EQ(graph.EdgeCount, c.edgeCount);
    std::vector<std::uint16_t> present;
    for (std::uint16_t u = 0; u < VertexLimit; ++u) {
        if (graph.Present[u])
            present.push_back(u);
    }
    EXPECT_EQ(present, c.present);
    for (const Cell& cell : c.cells) {
        SCOPED_TRACE("cell " + std::to_string(cell.u) + "-" + std::to_string(cell.v));
        EXPECT_EQ(graph.Weights[cell.u][cell.v], cell.w);
        EXPECT_EQ(graph.Weights[cell.v][cell.u], cell.w);
        EXPECT_EQ(graph.OrigWeights[cell.u][cell.v], cell.w);
        EXPECT_EQ(graph.OrigWeights[cell.v][cell.u], cell.w);
    }
    EXPECT_EQ(graph.Weights, graph.OrigWeights);
    EXPECT_EQ(graph.VertexCount, 1000);
    EXPECT_FALSE(graph.Failed);
    // Cell [0][0] is reset only at the end of a load that succeeded.
    EXPECT_EQ(graph.Weights[0][0], c.errorCode == 0 ? NoEdge : 0);
}

// Runs `load` and checks the error it raises against the case.
template <typename Load>
void ExpectOutcome(const LoadCase& c, Load load)
{
    std::optional<GraphError> error;
    try {
        load();
    } catch (const GraphError& e) {
        error = e;
    }
    if (c.errorCode == 0) {
        EXPECT_FALSE(error) << "raised: " << error->what();
    } else {
        ASSERT_TRUE(error) << "expected: " << c.message;
        EXPECT_EQ(error->Code(), c.errorCode);
        EXPECT_EQ(std::string(error->what()), c.message);
    }
}

class LoadGraphCases : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadGraphCases, FromBytes)
{
    const LoadCase& c = GetParam();
    auto graph = FreshGraph();
    ExpectOutcome(c, [&] { LoadGraphFromBytes(*graph, c.bytes); });
    ExpectLoaded(*graph, c);
    EXPECT_TRUE(graph->Opened);
}

TEST_P(LoadGraphCases, FromFile)
{
    const LoadCase& c = GetParam();
    WorkingFolder folder;
    WriteBytes(GraphFileName, c.bytes);
    auto graph = FreshGraph();
    ExpectOutcome(c, [&] { LoadGraph(*graph); });
    ExpectLoaded(*graph, c);
    EXPECT_TRUE(graph->Opened);
    EXPECT_EQ(graph->Source.Handle, nullptr) << "the file stays open";
}

INSTANTIATE_TEST_SUITE_P(ReadingRules, LoadGraphCases, testing::ValuesIn(LoadCases), PrintCase);

// Every cell of rows and columns 1..999 is "no edge" unless a triple set it.
void ExpectOnlyZeroRowsLeft(const TGraph& graph)
{
    for (std::size_t r = 1; r < VertexLimit; ++r) {
        for (std::size_t c = 1; c < VertexLimit; ++c) {
            if (graph.Weights[r][c] != NoEdge || graph.OrigWeights[r][c] != NoEdge)
                FAIL() << "cell " << r << "," << c;
        }
    }
}

TEST(LoadGraphRecord, RowAndColumnZeroKeepTheirStartValue)
{
    auto graph = FreshGraph();
    LoadGraphFromBytes(*graph, "0 5 9\n7 0 3\n");
    for (std::size_t c = 1; c < VertexLimit; ++c) {
        const std::uint8_t expected = c == 5 ? 9 : c == 7 ? 3 : 0;
        ASSERT_EQ(graph->Weights[0][c], expected) << c;
        ASSERT_EQ(graph->Weights[c][0], expected) << c;
        ASSERT_EQ(graph->OrigWeights[0][c], expected) << c;
        ASSERT_EQ(graph->OrigWeights[c][0], expected) << c;
    }
    EXPECT_EQ(graph->Weights[0][0], NoEdge);
    EXPECT_EQ(graph->OrigWeights[0][0], NoEdge);
}

TEST(LoadGraphRecord, SecondLoadStartsAfreshButKeepsRowZeroAndCount)
{
    auto graph = FreshGraph();
    LoadGraphFromBytes(*graph, "0 5 9 1 2 3");
    LoadGraphFromBytes(*graph, "3 4 1");
    EXPECT_EQ(graph->EdgeCount, 3u);
    EXPECT_FALSE(graph->Present[5]);
    EXPECT_FALSE(graph->Present[1]);
    EXPECT_EQ(graph->Weights[1][2], NoEdge);
    EXPECT_EQ(graph->Weights[3][4], 1);
    EXPECT_EQ(graph->Weights[0][5], 9); // row 0 is never reset
}

TEST(LoadGraphRecord, EdgeCountGoesPast65535)
{
    std::string text;
    for (int i = 0; i < 70000; ++i)
        text += "1 2 3 ";
    auto graph = FreshGraph();
    LoadGraphFromBytes(*graph, text);
    EXPECT_EQ(graph->EdgeCount, 70001u); // with the end triple
}

TEST(LoadGraphRecord, OutOfRangeVertexWritesNothing)
{
    // A snapshot of the whole record before the refused triple: nothing
    // inside it changes, and nothing around it (the heap checkers of the
    // sanitizer build watch outside it).
    auto graph = FreshGraph();
    LoadGraphFromBytes(*graph, "1 2 5");
    auto before = std::make_unique<TGraph>(*graph);
    EXPECT_THROW(LoadGraphFromBytes(*graph, "1 2 5 999 65535 4"), GraphError);
    EXPECT_EQ(graph->Weights, before->Weights);
    EXPECT_EQ(graph->OrigWeights, before->OrigWeights);
    EXPECT_EQ(graph->EdgeCount, before->EdgeCount + 1);
    EXPECT_FALSE(graph->Present[999]);
}

// The fixed file name in the working folder.

TEST(LoadGraphFile, MissingFileRaisesIoError104)
{
    WorkingFolder folder;
    auto graph = FreshGraph();
    graph->Weights[0][3] = 7;
    graph->EdgeCount = 4;
    try {
        LoadGraph(*graph);
        FAIL() << "no error";
    } catch (const GraphError& e) {
        EXPECT_EQ(e.Code(), 104);
        EXPECT_STREQ(e.what(), "I/O error 104");
    }
    EXPECT_FALSE(graph->Opened);
    EXPECT_EQ(graph->EdgeCount, 4u);
    EXPECT_TRUE(std::none_of(graph->Present.begin(), graph->Present.end(), [](bool p) { return p; }));
    EXPECT_EQ(graph->Weights[0][3], 7);
    EXPECT_EQ(graph->Weights[0][0], 0);
    ExpectOnlyZeroRowsLeft(*graph);
}

TEST(LoadGraphFile, DirectoryInPlaceOfFileRaisesIoError104)
{
    WorkingFolder folder;
    std::filesystem::create_directory(GraphFileName);
    auto graph = FreshGraph();
    try {
        LoadGraph(*graph);
        FAIL() << "no error";
    } catch (const GraphError& e) {
        EXPECT_EQ(e.Code(), 104);
    }
    EXPECT_FALSE(graph->Opened);
}

TEST(LoadGraphFile, OpenForReadingReportsWithoutRaising)
{
    WorkingFolder folder;
    auto graph = FreshGraph();
    EXPECT_FALSE(OpenForReading(graph->Source, "missing"));
    EXPECT_FALSE(graph->Source.Open);
    WriteBytes("present", "1 2 3");
    ASSERT_TRUE(OpenForReading(graph->Source, "present"));
    EXPECT_TRUE(graph->Source.Open);
    std::fclose(graph->Source.Handle);
    graph->Source.Handle = nullptr;
}

TEST(LoadGraphFile, ReadFailureRaisesIoError100)
{
    // Reading /proc/self/mem at offset 0 fails with an I/O error.
    WorkingFolder folder;
    std::error_code error;
    std::filesystem::create_symlink("/proc/self/mem", GraphFileName, error);
    if (error || !std::filesystem::exists(GraphFileName))
        GTEST_SKIP() << "no /proc/self/mem here";
    auto graph = FreshGraph();
    try {
        LoadGraph(*graph);
        FAIL() << "no error";
    } catch (const GraphError& e) {
        EXPECT_EQ(e.Code(), 100);
        EXPECT_STREQ(e.what(), "I/O error 100");
    }
    EXPECT_TRUE(graph->Opened);
    EXPECT_EQ(graph->EdgeCount, 0u);
}

// A file larger than one read block reads exactly like the same bytes in
// memory, whichever byte falls on a block edge: a number split across two
// blocks, a too long token, a carriage return first in a block.
TEST(LoadGraphFile, BlockEdgesChangeNothing)
{
    // The body never names 998 or 999, the tails do.
    std::string body;
    for (int i = 0; body.size() < 65536 - 80; ++i)
        AddTriple(body, 1 + i % 997, 2 + i % 991, i % 250);
    struct Tail {
        std::string text;
        std::optional<int> error;
        std::uint8_t loop998; // Weights[998][998] afterwards
    };
    const Tail tails[] = {
        {std::string(29, '0') + "998 999 13\r\n998 998 7\n", std::nullopt, NoEdge},
        {"998 " + LongZeros33 + " 13\n998 998 7\n", 106, NoEdge},
        {"998 999 13\n998 998 7 ", std::nullopt, 7},
    };
    WorkingFolder folder;
    auto fromFile = FreshGraph();
    auto fromBytes = FreshGraph();
    for (const Tail& tail : tails) {
        for (int shift = 0; shift < 90; ++shift) {
            const std::string text = std::string(static_cast<std::size_t>(shift), ' ') + body + tail.text;
            SCOPED_TRACE("tail " + tail.text + ", shift " + std::to_string(shift));
            WriteBytes(GraphFileName, text);
            std::optional<int> fileError, bytesError;
            try {
                LoadGraph(*fromFile);
            } catch (const GraphError& e) {
                fileError = e.Code();
            }
            try {
                LoadGraphFromBytes(*fromBytes, text);
            } catch (const GraphError& e) {
                bytesError = e.Code();
            }
            ASSERT_EQ(fileError, tail.error);
            ASSERT_EQ(bytesError, tail.error);
            ASSERT_EQ(fromFile->EdgeCount, fromBytes->EdgeCount);
            ASSERT_EQ(fromFile->Present, fromBytes->Present);
            ASSERT_EQ(fromFile->Weights, fromBytes->Weights);
            ASSERT_EQ(fromFile->OrigWeights, fromBytes->OrigWeights);
            ASSERT_EQ(fromFile->Weights[998][999], tail.error ? NoEdge : 13);
            ASSERT_EQ(fromFile->Weights[998][998], tail.loop998);
        }
    }
}

} // namespace

namespace {

// Numbers of every length from 1 to 13 characters (leading zeros, signs),
// between blanks of every kind, read exactly: the reader's fast paths
// against the values written.
TEST(LoadGraphRecord, NumbersOfEveryLengthReadExactly)
{
    TestRandom random{2024};
    const char blanks[] = {' ', '\t', '\n', '\v', '\f', '\x01', '\x1f', '\0'};
    auto number = [&](long long value) {
        std::string digits = std::to_string(value < 0 ? -value : value);
        digits.insert(0, random.Below(13 - static_cast<unsigned>(digits.size())), '0');
        std::string text = (value < 0 ? "-" : random.Below(5) == 0 ? "+" : "") + digits;
        for (unsigned n = 1 + random.Below(3); n > 0; --n)
            text += blanks[random.Below(sizeof blanks)];
        return text;
    };
    auto expected = std::make_unique<TWeightMatrix>();
    for (std::size_t r = 0; r < VertexLimit; ++r) {
        for (std::size_t c = 0; c < VertexLimit; ++c)
            (*expected)[r][c] = r == 0 || c == 0 ? 0 : NoEdge;
    }
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        const auto u = static_cast<std::uint16_t>(random.Below(1000));
        const auto v = static_cast<std::uint16_t>(random.Below(1000));
        const long long w = static_cast<long long>(random.Next() % 4294967296u) - 2147483648LL;
        text += number(u) + number(v) + number(w);
        (*expected)[u][v] = (*expected)[v][u] = static_cast<std::uint8_t>(w);
    }
    (*expected)[0][0] = NoEdge;
    auto graph = FreshGraph();
    LoadGraphFromBytes(*graph, text);
    EXPECT_EQ(graph->EdgeCount, 20001u); // the text ends in blanks: the end triple
    EXPECT_TRUE(graph->Weights == *expected);
}

} // namespace

namespace {

// The reading rules written out a second way, plainly and slowly, over a
// whole text in memory: the loader must leave exactly the same record.
struct ReferenceOutcome {
    int error = 0;
};

std::string WithoutLeadingZeros(const std::string& digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

bool ReferenceToken(const std::string& token, std::int32_t& value)
{
    static const std::regex decimal("^([+-]?)([0-9]+)$");
    static const std::regex hex("^([+-]?)(?:\\$|0[xX]|[xX])([0-9a-fA-F]+)$");
    if (token.size() > 32)
        return false;
    std::smatch match;
    if (std::regex_match(token, match, decimal)) {
        const std::string digits = WithoutLeadingZeros(match[2].str());
        if (digits.size() > 10)
            return false;
        long long magnitude = std::stoll(digits);
        const long long signedValue = match[1] == "-" ? -magnitude : magnitude;
        if (signedValue < INT32_MIN || signedValue > INT32_MAX)
            return false;
        value = static_cast<std::int32_t>(signedValue);
        return true;
    }
    if (std::regex_match(token, match, hex)) {
        const std::string digits = WithoutLeadingZeros(match[2].str());
        if (digits.size() > 8)
            return false;
        std::uint32_t bits = static_cast<std::uint32_t>(std::stoull(digits, nullptr, 16));
        if (match[1] == "-")
            bits = ~bits + 1;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    return false;
}

ReferenceOutcome ReferenceLoad(TGraph& graph, const std::string& text)
{
    ReferenceOutcome outcome;
    graph.Present.fill(false);
    for (std::size_t r = 1; r < VertexLimit; ++r) {
        for (std::size_t c = 1; c < VertexLimit; ++c)
            graph.Weights[r][c] = graph.OrigWeights[r][c] = NoEdge;
    }
    graph.VertexCount = 1000;
    const std::size_t end = std::min(text.find('\x1a'), text.size());
    std::size_t pos = 0;
    int pending = 0;
    auto blank = [&](std::size_t at) { return static_cast<unsigned char>(text[at]) <= 32; };
    auto number = [&]() -> std::int32_t {
        while (pos < end && blank(pos))
            ++pos;
        const std::size_t start = pos;
        while (pos < end && !blank(pos))
            ++pos;
        if (start == pos)
            return 0;
        std::int32_t value = 0;
        if (!ReferenceToken(text.substr(start, pos - start), value)) {
            if (pending == 0)
                pending = 106;
            return 0;
        }
        return value;
    };
    while (pos < end && text[pos] != '\r') {
        const std::int32_t u = number();
        const std::int32_t v = number();
        const std::int32_t w = number();
        if (pending != 0)
            return {pending};
        if (static_cast<std::uint16_t>(u) >= 1000 || static_cast<std::uint16_t>(v) >= 1000)
            return {201};
        const auto a = static_cast<std::uint16_t>(u);
        const auto b = static_cast<std::uint16_t>(v);
        graph.Present[a] = graph.Present[b] = true;
        graph.Weights[a][b] = graph.Weights[b][a] = static_cast<std::uint8_t>(w);
        graph.OrigWeights[a][b] = graph.OrigWeights[b][a] = static_cast<std::uint8_t>(w);
        ++graph.EdgeCount;
    }
    graph.Weights[0][0] = graph.OrigWeights[0][0] = NoEdge;
    return outcome;
}

// Mostly plain triples, with now and then every other kind of number and
// blank, and rarely something that ends the load (a malformed number, a
// vertex out of range, a carriage return after a weight, a Ctrl-Z).
std::string RandomGraphText(TestRandom& random)
{
    auto hex = [&](unsigned value) {
        const char* prefixes[] = {"$", "x", "X", "0x", "0X", "+$", "+0x"};
        char digits[16];
        std::snprintf(digits, sizeof digits, random.Below(2) ? "%x" : "%X", value);
        return prefixes[random.Below(7)] + std::string(digits);
    };
    auto vertex = [&]() -> std::string {
        const unsigned kind = random.Below(10000);
        const unsigned v = random.Below(1000);
        if (kind < 9000)
            return std::to_string(v);
        if (kind < 9300)
            return "+" + std::to_string(v);
        if (kind < 9600)
            return std::string(1 + random.Below(9), '0') + std::to_string(v);
        if (kind < 9900)
            return hex(v);
        if (kind < 9950)
            return std::to_string(65536 * (1 + random.Below(100)) + v); // low 16 bits in range
        if (kind < 9960)
            return std::to_string(1000 + random.Below(70000)); // out of range unless its low bits fit
        if (kind < 9965)
            return "-" + std::to_string(1 + random.Below(999));
        if (kind < 9970) {
            const std::string invalid[] = {"q", "1.5", "$", "0x", "--1", "1e3", "12a", std::string(33, '1')};
            return invalid[random.Below(8)];
        }
        return std::string(31, '0') + std::to_string(random.Below(10)); // 32 characters
    };
    auto weight = [&]() -> std::string {
        const unsigned kind = random.Below(100);
        if (kind < 80)
            return std::to_string(random.Below(255));
        if (kind < 85)
            return std::to_string(static_cast<std::int32_t>(random.Next()));
        if (kind < 90)
            return "-" + std::to_string(random.Below(100000));
        if (kind < 95)
            return hex(static_cast<std::uint32_t>(random.Next()));
        return std::to_string(10000000 + random.Below(90000000)); // 8 digits
    };
    auto blanks = [&](bool afterWeight) -> std::string {
        const unsigned kind = random.Below(2000);
        if (kind == 0)
            return "\r\n"; // ends the list after a weight
        if (kind == 1)
            return "\r";
        if (kind < 1000)
            return afterWeight ? "\n" : " ";
        if (kind < 1600)
            return " ";
        if (kind < 1800)
            return "\t";
        if (kind < 1900)
            return "   ";
        if (kind < 1950)
            return "\x01\v\f";
        return "\n\n";
    };
    std::string text;
    const unsigned triples = 10 + random.Below(400);
    for (unsigned i = 0; i < triples; ++i)
        text += vertex() + blanks(false) + vertex() + blanks(false) + weight() + blanks(true);
    if (random.Below(4) == 0)
        text.pop_back();
    if (random.Below(8) == 0)
        text += "\x1a" "5 6 7\n";
    return text;
}

TEST(LoadGraphRecord, AgreesWithThePlainReadingOfTheRules)
{
    TestRandom random{99};
    WorkingFolder folder;
    for (int n = 0; n < 300; ++n) {
        const std::string text = RandomGraphText(random);
        SCOPED_TRACE("text " + std::to_string(n) + ": " + text.substr(0, 200));
        auto reference = FreshGraph();
        const ReferenceOutcome expected = ReferenceLoad(*reference, text);

        auto graph = FreshGraph();
        int error = 0;
        try {
            LoadGraphFromBytes(*graph, text);
        } catch (const GraphError& e) {
            error = e.Code();
        }
        ASSERT_EQ(error, expected.error);
        ASSERT_EQ(graph->EdgeCount, reference->EdgeCount);
        ASSERT_EQ(graph->Present, reference->Present);
        ASSERT_TRUE(graph->Weights == reference->Weights);
        ASSERT_TRUE(graph->OrigWeights == reference->OrigWeights);

        WriteBytes(GraphFileName, text);
        auto fromFile = FreshGraph();
        int fileError = 0;
        try {
            LoadGraph(*fromFile);
        } catch (const GraphError& e) {
            fileError = e.Code();
        }
        ASSERT_EQ(fileError, expected.error);
        ASSERT_EQ(fromFile->EdgeCount, reference->EdgeCount);
        ASSERT_TRUE(fromFile->Weights == reference->Weights);
    }
}

} // namespace

namespace {

// Any bytes at all load without touching memory outside the record (the
// sanitizer build watches), raise nothing but GraphError, and leave a
// record the walk can run on.
TEST(LoadGraphRecord, AnyBytesLoadSafelyAndCanBeWalked)
{
    TestRandom random{4242};
    const std::string alphabet = "0123456789 \n\r\t$xX+-aFq\x1a\x01";
    auto graph = FreshGraph();
    for (int n = 0; n < 400; ++n) {
        std::string bytes(random.Below(3000), '\0');
        const bool anyByte = random.Below(4) == 0;
        for (char& c : bytes)
            c = anyByte ? static_cast<char>(random.Below(256)) : alphabet[random.Below(static_cast<unsigned>(alphabet.size()))];
        try {
            LoadGraphFromBytes(*graph, bytes);
        } catch (const GraphError&) {
        }
        const TWalk walk = GreedyWalk(*graph);
        ASSERT_LE(walk.Steps, 999);
    }
}

} // namespace
