// The loader: the reading rules on small files, the state of the record
// after a load, the errors, and reading in blocks.
#include "Graf.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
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
