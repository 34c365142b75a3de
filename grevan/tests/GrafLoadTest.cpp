// The loader: the reading rules on small files through every whole-triple
// reader, the state of the record after a load, the errors, reading in
// blocks (random texts: GrafLoadRandomTest.cpp).
#include "CaseTable.h"
#include "Graf.h"
#include "GrafTriples.h"
#include "GraphReference.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using grevan_test::PrintTo;

struct Cell {
    std::uint16_t u;
    std::uint16_t v;
    std::uint8_t w; // expected in [u][v] and [v][u] of both matrices
};

struct LoadCase {
    const char* name;
    std::string bytes;
    Raised raised{}; // nothing: the load succeeds
    std::uint32_t edgeCount = 0;
    std::vector<std::uint16_t> present{}; // exactly these vertices are present
    std::vector<Cell> cells{};
    // The triples a whole-triple reader takes inside a longer text: it leaves
    // to the general reader those whose numbers the details tell of (a
    // wrapped number, a weight of 255).
    std::uint32_t plain = 0;
};

const std::string LongZeros32 = std::string(31, '0') + "5"; // 32 characters
const std::string LongZeros33 = std::string(32, '0') + "5"; // 33 characters

// The reading rules, one small file per row.
// clang-format off
const LoadCase LoadCases[] = {
    // Line ends.
    {.name = "LfLinesAddEndTriple", .bytes = "1 2 5\n2 3 7\n", .edgeCount = 3, .present = {0, 1, 2, 3}, .cells = {{1, 2, 5}, {2, 3, 7}}, .plain = 2},
    {.name = "CrLfLinesStopAtFirstCr", .bytes = "1 2 5\r\n2 3 7\r\n", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 5}, {2, 3, NoEdge}}, .plain = 1},
    {.name = "OneLineWithoutTrailingCharacter", .bytes = "1 2 5 2 3 7", .edgeCount = 2, .present = {1, 2, 3}, .cells = {{1, 2, 5}, {2, 3, 7}}, .plain = 2},
    {.name = "EmptyFile", .bytes = ""},
    {.name = "LeadingCr", .bytes = "\r1 2 5\n", .cells = {{1, 2, NoEdge}}},
    {.name = "LeadingLfIsSkipped", .bytes = "\n1 2 5", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 5}}, .plain = 1},
    {.name = "CrAfterVertexDoesNotEndTriple", .bytes = "1\r2\r5", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 5}}, .plain = 1},
    {.name = "TrailingBlanksGiveEndTriple", .bytes = "1 2 5 \t ", .edgeCount = 2, .present = {0, 1, 2}, .cells = {{1, 2, 5}}, .plain = 1},
    {.name = "OnlyBlanksGiveEndTriple", .bytes = "  \n", .edgeCount = 1, .present = {0}},
    {.name = "ControlCharactersAreBlanks", .bytes = "1\t2\x01" "5\x0b\f3\x1f" "4 6", .edgeCount = 2, .present = {1, 2, 3, 4}, .cells = {{1, 2, 5}, {3, 4, 6}}, .plain = 2},
    // Values.
    {.name = "Weight300KeepsLow8Bits", .bytes = "1 2 300", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 44}}},
    {.name = "WeightMinus1IsNoEdge", .bytes = "1 2 -1", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, NoEdge}}},
    {.name = "LargestDecimalWeight", .bytes = "1 2 2147483647", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 255}}},
    {.name = "SmallestDecimalIsVertex0", .bytes = "-2147483648 2 7", .edgeCount = 1, .present = {0, 2}, .cells = {{0, 2, 7}}},
    {.name = "VertexKeepsLow16Bits", .bytes = "65541 2 7", .edgeCount = 1, .present = {2, 5}, .cells = {{5, 2, 7}}},
    {.name = "PlusSignAndLeadingZeros", .bytes = "+1 002 +07", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 7}}},
    {.name = "LoopOnOneVertex", .bytes = "3 3 4", .edgeCount = 1, .present = {3}, .cells = {{3, 3, 4}}, .plain = 1},
    {.name = "LaterTripleOverwrites", .bytes = "1 2 5 2 1 9", .edgeCount = 2, .present = {1, 2}, .cells = {{1, 2, 9}}, .plain = 2},
    {.name = "WeightOver255OverwritesNoEdge", .bytes = "1 2 -1 2 1 0 1 2 511 3 3 8 2 1 6 ", .edgeCount = 6, .present = {0, 1, 2, 3}, .cells = {{1, 2, 6}, {3, 3, 8}}, .plain = 3},
    {.name = "CutShortTripleReadsZeros", .bytes = "4 9", .edgeCount = 1, .present = {4, 9}, .cells = {{4, 9, 0}}},
    {.name = "CutShortAfterOneNumber", .bytes = "1 2 5 6", .edgeCount = 2, .present = {0, 1, 2, 6}, .cells = {{1, 2, 5}, {6, 0, 0}}, .plain = 1},
    // Hexadecimal forms, either case, with a sign before the prefix.
    {.name = "HexDollar", .bytes = "$a $1F $fe", .edgeCount = 1, .present = {10, 31}, .cells = {{10, 31, 254}}},
    {.name = "HexX", .bytes = "x10 X11 xFf", .edgeCount = 1, .present = {16, 17}, .cells = {{16, 17, 255}}},
    {.name = "Hex0x", .bytes = "0x12 0X13 0x0", .edgeCount = 1, .present = {18, 19}, .cells = {{18, 19, 0}}},
    {.name = "HexAllBitsIsMinus1", .bytes = "1 2 $FFFFFFFF", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, NoEdge}}},
    {.name = "SignedHex", .bytes = "+$14 -$FFFFFFEB 0x3", .edgeCount = 1, .present = {20, 21}, .cells = {{20, 21, 3}}},
    {.name = "NegativeHexWeight", .bytes = "1 2 -$10", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 240}}},
    // Ctrl-Z ends the data.
    {.name = "CtrlZAfterWeightEndsList", .bytes = "1 2 5\x1a" "3 4 6\n", .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 5}, {3, 4, NoEdge}}},
    {.name = "CtrlZAfterBlankGivesEndTriple", .bytes = "1 2 5 \x1a" "3 4 6", .edgeCount = 2, .present = {0, 1, 2}, .cells = {{1, 2, 5}, {3, 4, NoEdge}}, .plain = 1},
    {.name = "CtrlZInsideNumberEndsIt", .bytes = "12\x1a" "3 4", .edgeCount = 1, .present = {0, 12}, .cells = {{12, 0, 0}}},
    {.name = "CtrlZFirst", .bytes = "\x1a" "1 2 5"},
    // Token length.
    {.name = "TokenOf32Characters", .bytes = "1 2 " + LongZeros32, .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 5}}},
    {.name = "TokenOf33CharactersIsInvalid", .bytes = "1 2 " + LongZeros33, .raised = InvalidNumber, .cells = {{1, 2, NoEdge}}},
    // Malformed numbers: the triple is read to its end, not stored; earlier ones stay.
    {.name = "LetterAsWeight", .bytes = "1 2 q", .raised = InvalidNumber, .cells = {{1, 2, NoEdge}}},
    {.name = "InvalidTokenMidTriple", .bytes = "1 2 5\n3 q 4\n", .raised = InvalidNumber, .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 5}, {3, 4, NoEdge}}, .plain = 1},
    {.name = "DecimalOverflow", .bytes = "1 2147483648 5", .raised = InvalidNumber},
    {.name = "DecimalUnderflow", .bytes = "1 -2147483649 5", .raised = InvalidNumber},
    {.name = "HexWiderThan32Bits", .bytes = "1 2 $100000000", .raised = InvalidNumber},
    {.name = "PrefixWithoutDigits", .bytes = "1 2 0x", .raised = InvalidNumber},
    {.name = "DollarWithoutDigits", .bytes = "1 2 $", .raised = InvalidNumber},
    {.name = "LoneSign", .bytes = "1 2 -", .raised = InvalidNumber},
    {.name = "DoubleSign", .bytes = "1 2 --5", .raised = InvalidNumber},
    {.name = "SignAfterPrefix", .bytes = "1 2 $-5", .raised = InvalidNumber},
    {.name = "TrailingSign", .bytes = "1 2 5-", .raised = InvalidNumber},
    {.name = "DecimalPoint", .bytes = "1 2 1.5", .raised = InvalidNumber},
    {.name = "Exponent", .bytes = "1 2 1e3", .raised = InvalidNumber},
    {.name = "HexDigitInDecimal", .bytes = "1 2 1a", .raised = InvalidNumber},
    {.name = "ZeroBeforeHexPrefix", .bytes = "1 2 00x5", .raised = InvalidNumber},
    // Vertex numbers outside 0..999 after keeping their low 16 bits.
    {.name = "VertexOutOfRange", .bytes = "1 2 5\n1000 3 4\n", .raised = VertexOutOfRange(1000), .edgeCount = 1, .present = {1, 2}, .cells = {{1, 2, 5}}, .plain = 1},
    {.name = "SecondVertexOutOfRange", .bytes = "3 65535 4", .raised = VertexOutOfRange(65535)},
    {.name = "NegativeVertex", .bytes = "-1 2 3", .raised = VertexOutOfRange(-1)},
    {.name = "HexVertexOutOfRange", .bytes = "$3E8 1 1", .raised = VertexOutOfRange(1000)},
    {.name = "InvalidNumberBeforeRange", .bytes = "5000 q 1", .raised = InvalidNumber},
};
// clang-format on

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
    EXPECT_EQ(graph.Weights[0][0], c.raised.code == 0 ? NoEdge : 0);
}

class LoadGraphCases : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadGraphCases, FromBytes)
{
    const LoadCase& c = GetParam();
    auto graph = FreshGraph();
    EXPECT_EQ(RaisedBy([&] { LoadBytes(*graph, c.bytes); }), c.raised);
    ExpectLoaded(*graph, c);
    EXPECT_TRUE(graph->Opened);
}

TEST_P(LoadGraphCases, FromFile)
{
    const LoadCase& c = GetParam();
    WorkingFolder folder;
    WriteBytes(GraphFileName, c.bytes);
    auto graph = FreshGraph();
    EXPECT_EQ(RaisedBy([&] { LoadGraph(*graph); }), c.raised);
    ExpectLoaded(*graph, c);
    EXPECT_TRUE(graph->Opened);
    EXPECT_EQ(graph->Source.Handle, nullptr) << "the file stays open";
}

// A row inside a longer text: after plain triples 998-999 (which no row
// names), and before a carriage return, so that the whole-triple readers
// see the row's last triple with a byte after it. Neither changes what the
// row reads: the row's first byte follows the last weight directly when it
// is a blank (the end-of-list test sees it, as at the start of a file), else
// after a space; and a carriage return at the end of the data ends the list
// as the end of data does, or reads as a blank before it.
constexpr std::uint32_t LeadingTriples = 100;

std::string Embedded(const LoadCase& c)
{
    std::string text;
    for (std::uint32_t i = 0; i < LeadingTriples; ++i)
        text += i == 0 ? "998 999 13" : "\n998 999 13";
    if (!c.bytes.empty() && static_cast<unsigned char>(c.bytes[0]) > 32)
        text += ' ';
    return text + c.bytes + '\r';
}

// The leading triples a whole-triple reader takes: all, but the last when
// the row begins with a Ctrl-Z, which ends the data right after its weight.
std::uint32_t LeadingTriplesTaken(const LoadCase& c)
{
    return c.bytes.starts_with('\x1a') ? LeadingTriples - 1 : LeadingTriples;
}

// What the row leaves inside that text.
LoadCase WithLeadingTriples(LoadCase c)
{
    c.edgeCount += LeadingTriples;
    c.present.push_back(998);
    c.present.push_back(999);
    c.cells.push_back({998, 999, 13});
    return c;
}

// The row through the general reader alone and through each whole-triple
// reader, on its own and inside a longer text. Inside it, the whole-triple
// readers take the leading triples and the row's plain triples (its
// `plain`), and the general reader takes none. Each load's details are
// those of the reference reading, whichever reader took the triples.
TEST_P(LoadGraphCases, ThroughEveryReader)
{
    const LoadCase& c = GetParam();
    const LoadCase inside = WithLeadingTriples(c);
    const std::string text = Embedded(c);
    auto alone = std::make_unique<GraphReading>();
    auto embedded = std::make_unique<GraphReading>();
    ReadByTheRules(c.bytes, *alone);
    ReadByTheRules(text, *embedded);
    for (const TestReader& reader : EveryReader) {
        SCOPED_TRACE(reader.name);
        auto graph = FreshGraph();
        TLoadDetails details;
        EXPECT_EQ(RaisedBy([&] { LoadGraphWith(*graph, GraphBytes(c.bytes), details, reader.reader); }), c.raised);
        ExpectLoaded(*graph, c);
        EXPECT_EQ(DetailsDifference(details, *alone), "");

        SCOPED_TRACE("inside a longer text");
        const std::uint64_t before = WholeTriplesTaken;
        graph = FreshGraph();
        EXPECT_EQ(RaisedBy([&] { LoadGraphWith(*graph, GraphBytes(text), details, reader.reader); }), c.raised);
        ExpectLoaded(*graph, inside);
        EXPECT_EQ(DetailsDifference(details, *embedded), "");
        const std::uint64_t taken = WholeTriplesTaken - before;
        EXPECT_EQ(taken, reader.reader == nullptr ? 0u : LeadingTriplesTaken(c) + c.plain);
    }
}

INSTANTIATE_TEST_SUITE_P(ReadingRules, LoadGraphCases, testing::ValuesIn(LoadCases), grevan_test::RowName{});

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
    LoadBytes(*graph, "0 5 9\n7 0 3\n");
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
    LoadBytes(*graph, "0 5 9 1 2 3");
    LoadBytes(*graph, "3 4 1");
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
    LoadBytes(*graph, text);
    EXPECT_EQ(graph->EdgeCount, 70001u); // with the end triple
}

TEST(LoadGraphRecord, OutOfRangeVertexWritesNothing)
{
    // A snapshot of the whole record before the refused triple: nothing
    // inside it changes, and nothing around it (the heap checkers of the
    // sanitizer build watch outside it).
    auto graph = FreshGraph();
    LoadBytes(*graph, "1 2 5");
    auto before = std::make_unique<TGraph>(*graph);
    EXPECT_THROW(LoadBytes(*graph, "1 2 5 999 65535 4"), GraphError);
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
    EXPECT_EQ(RaisedBy([&] { LoadGraph(*graph); }), NotOpen);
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
    EXPECT_EQ(RaisedBy([&] { LoadGraph(*graph); }), NotOpen);
    EXPECT_FALSE(graph->Opened);
}

TEST(LoadGraphFile, OpenForReadingReportsWithoutRaising)
{
    WorkingFolder folder;
    auto graph = FreshGraph();
    TLoadDetails details;
    EXPECT_FALSE(OpenForReading(graph->Source, "missing", details));
    EXPECT_FALSE(graph->Source.Open);
    WriteBytes("present", "1 2 3");
    ASSERT_TRUE(OpenForReading(graph->Source, "present", details));
    EXPECT_TRUE(graph->Source.Open);
    std::fclose(graph->Source.Handle);
    graph->Source.Handle = nullptr;
}

// A file larger than one read block reads exactly like the same bytes in
// memory, whichever byte falls on a block edge (a number split across two
// blocks, a too long token, a carriage return first in a block, the line
// feed after it or a Ctrl-Z first in the next) and whichever reader takes
// the triples; and the details, whose places are counted again from the
// file's start once the load has ended, are the reference reading's.
TEST(LoadGraphFile, BlockEdgesChangeNothing)
{
    // The body never names 998 or 999, the tails do.
    std::string body;
    for (int i = 0; body.size() < 65536 - 80; ++i)
        AddTriple(body, 1 + i % 997, 2 + i % 991, i % 250);
    struct Tail {
        std::string text;
        Raised raised{};
        std::uint8_t loop998; // Weights[998][998] afterwards
    };
    const Tail tails[] = {
        {.text = std::string(29, '0') + "998 999 13\r\n998 998 7\n", .loop998 = NoEdge},
        {.text = "998 " + LongZeros33 + " 13\n998 998 7\n", .raised = InvalidNumber, .loop998 = NoEdge},
        {.text = "998 999 13\n998 998 7 ", .loop998 = 7},
        {.text = "998 999 13\n998 998 7 \x1a"
                 "5 6 7\n",
         .loop998 = 7},
    };
    WorkingFolder folder;
    auto fromFile = FreshGraph();
    auto fromBytes = FreshGraph();
    auto reference = std::make_unique<GraphReading>();
    TLoadDetails fileDetails;
    TLoadDetails bytesDetails;
    for (const TestReader& reader : EveryReader) {
        for (const Tail& tail : tails) {
            for (int shift = 0; shift < 90; ++shift) {
                const std::string text = std::string(static_cast<std::size_t>(shift), ' ') + body + tail.text;
                SCOPED_TRACE(std::string(reader.name) + ", tail " + tail.text + ", shift " + std::to_string(shift));
                WriteBytes(GraphFileName, text);
                ASSERT_EQ(
                    RaisedBy([&] { LoadGraphWith(*fromFile, GraphFile(GraphFileName), fileDetails, reader.reader); }),
                    tail.raised);
                ASSERT_EQ(RaisedBy([&] { LoadGraphWith(*fromBytes, GraphBytes(text), bytesDetails, reader.reader); }),
                          tail.raised);
                ReadByTheRules(text, *reference);
                ASSERT_EQ(DetailsDifference(fileDetails, *reference), "") << "from the file";
                ASSERT_EQ(DetailsDifference(bytesDetails, *reference), "") << "from memory";
                ASSERT_EQ(fromFile->EdgeCount, fromBytes->EdgeCount);
                ASSERT_EQ(fromFile->Present, fromBytes->Present);
                ASSERT_EQ(fromFile->Weights, fromBytes->Weights);
                ASSERT_EQ(fromFile->OrigWeights, fromBytes->OrigWeights);
                ASSERT_EQ(fromFile->Weights[998][999], tail.raised.code != 0 ? NoEdge : 13);
                ASSERT_EQ(fromFile->Weights[998][998], tail.loop998);
            }
        }
    }
}

} // namespace
