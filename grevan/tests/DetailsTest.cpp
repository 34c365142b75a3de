// The details section of the boxes: small graph files (and a folder, a pipe,
// a missing and an unreadable file) against the lines the box's details
// must show, through every reader; then the texts of the walk's lines
// (the lines that need no file: DetailsLinesTest.cpp).
#include "CaseTable.h"
#include "DetailsText.h"
#include "Graf.h"
#include "GrafTriples.h"
#include "SpanningForest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using grevan_test::PrintTo;

// What stands under the graph file's name.
enum class Under { File, Nothing, Folder, Pipe, UnreadableFile, FailingReads };

struct DetailsCase {
    const char* name;
    std::string bytes{};
    Under under = Under::File;
    std::vector<std::string> lines;
};

// The texts that recur in the rows.
const std::string EndOfFile = "A lista vége: a fájl vége.";
const std::string EndTriple =
    "Az utolsó súly után üres karakterek állnak, ezért az olvasó a (0, 0, 0) záró hármast is tárolta.";
// The line on the cells of row 0 that no triple set, by what the walk and
// the tree make of them.
std::string RowZeroStart(int cells)
{
    return "A 0. sor " + std::to_string(cells)
           + " celláját egyetlen hármas sem állította be: súlyuk 0, mert az olvasó a 0. sort és a 0. oszlopot "
             "kezdőértékükön hagyja";
}
// Vertex 0 and every vertex those cells lead to are present.
std::string UnsetRowZero(int cells)
{
    return RowZeroStart(cells) + ", és a bejárás és a feszítőfa ezeket is élnek veszi.";
}
// Vertex 0 is present, and `present` of the cells lead to present vertices.
std::string UnsetRowZeroPartly(int cells, int present)
{
    if (present == 0)
        return RowZeroStart(cells)
               + "; a bejárás ezeket is élnek veszi, a feszítőfa egyiket sem, mert mind hiányzó csúcshoz vezet.";
    return RowZeroStart(cells) + "; a bejárás ezeket is élnek veszi, a feszítőfa csak azt a(z) "
           + std::to_string(present) + " cellát, amely jelen lévő csúcshoz vezet.";
}
std::string BadToken(const std::string& place, const std::string& shown)
{
    return "Hibás szám a(z) " + place + " oszlopában: „" + shown + "”.";
}
std::string Stored(int triples)
{
    return "Beolvasott hármasok: " + std::to_string(triples);
}
// The vertex line of a graph with absent vertices beyond the first ten.
std::string FirstTenAbsent(int present, const std::string& absent)
{
    return "Csúcsok: " + std::to_string(present) + " szerepel az 1000-ből. Az első tíz hiányzó: " + absent + ".";
}
const std::string NoVertex = FirstTenAbsent(0, "0, 1, 2, 3, 4, 5, 6, 7, 8, 9");
// The line on a CR that ended the list at the end of line `line`: what the
// file's line ends are, and how many of its first lines count.
std::string CrCut(int line, const std::string& ends, const std::string& counted)
{
    return "A lista vége: kocsivissza (CR) a(z) " + std::to_string(line) + ". sor végén. A fájl " + ends
           + ", ezért csak az " + counted + " számít; mentse LF sorvégekkel.";
}
// The walk's line: its length and steps; and by how many per cent it is
// longer or shorter than the tree, the figure with its separator.
std::string WalkOf(int length, int steps)
{
    return "A mohó bejárás hossza: " + std::to_string(length) + " (" + std::to_string(steps) + " lépés).";
}
std::string Longer(const std::string& percent)
{
    return "A mohó bejárás ennél " + percent + "%-kal hosszabb.";
}
std::string Shorter(const std::string& percent)
{
    return "A mohó bejárás ennél " + percent + "%-kal rövidebb.";
}
const std::string NoStep = WalkOf(0, 0);
std::string Tree(int weight)
{
    return "A minimális feszítőfa valódi hossza (Prim\u2011algoritmus): " + std::to_string(weight) + ".";
}

std::string ShippedGraph()
{
    std::ifstream in(GREVAN_DATA_DIR "/gm1000.08", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The chain 1-2-...-999 of weight 1 with a line feed after each triple,
// but with vertex 500 left out (499 joins 501 instead).
std::string ChainWithout500()
{
    std::string text;
    for (int c = 1; c < 999; ++c) {
        if (c == 500)
            continue;
        AddTriple(text, c, c == 499 ? 501 : c + 1, 1);
    }
    return text;
}

// The chain 1-2-...-999 of weight 1, a line feed after each triple: a full
// walk of 998 against a tree of weight 0 (vertex 0 joins every vertex by a
// cell of row 0).
std::string Chain()
{
    std::string text;
    for (int c = 1; c < 999; ++c)
        AddTriple(text, c, c + 1, 1);
    return text;
}

// clang-format off
const DetailsCase DetailsCases[] = {
    // How the list ends.
    {.name = "LfLineEnds", .bytes = "1 2 5\n2 3 7\n",
     .lines = {Stored(3), EndOfFile, EndTriple, FirstTenAbsent(4, "4, 5, 6, 7, 8, 9, 10, 11, 12, 13"),
               UnsetRowZeroPartly(999, 3), NoStep, Tree(0)}},
    {.name = "CrLfLineEnds", .bytes = "1 2 5\r\n2 3 7\r\n",
     .lines = {Stored(1), CrCut(1, "CR LF sorvégeket használ", "első sora"),
               FirstTenAbsent(2, "0, 3, 4, 5, 6, 7, 8, 9, 10, 11"), NoStep, Tree(5)}},
    {.name = "CrLfAfterLfLines", .bytes = "1 2 5\n2 3 7\n3 4 1\r\n4 5 2\r\n",
     .lines = {Stored(3), CrCut(3, "CR LF sorvégeket használ", "első 3 sora"),
               FirstTenAbsent(4, "0, 5, 6, 7, 8, 9, 10, 11, 12, 13"), NoStep, Tree(13)}},
    {.name = "LoneCrEnds", .bytes = "1 2 5\r2 3 7",
     .lines = {Stored(1), CrCut(1, "CR sorvégeket használ", "első sora"),
               FirstTenAbsent(2, "0, 3, 4, 5, 6, 7, 8, 9, 10, 11"), NoStep, Tree(5)}},
    {.name = "LoneCrAfterLfLines", .bytes = "1 2 5\n2 3 7\r3 4 1\r",
     .lines = {Stored(2), CrCut(2, "CR sorvégeket is használ", "első 2 sora"),
               FirstTenAbsent(3, "0, 4, 5, 6, 7, 8, 9, 10, 11, 12"), NoStep, Tree(12)}},
    {.name = "CtrlZ", .bytes = "1 2 5\n2 3 7\x1a" "3 4 6\n",
     .lines = {Stored(2), "A lista vége: Ctrl-Z a(z) 2. sorban.",
               FirstTenAbsent(3, "0, 4, 5, 6, 7, 8, 9, 10, 11, 12"), NoStep, Tree(12)}},
    {.name = "TrailingBlanks", .bytes = "3 3 4 \t ",
     .lines = {Stored(2), EndOfFile, EndTriple, FirstTenAbsent(2, "1, 2, 4, 5, 6, 7, 8, 9, 10, 11"),
               UnsetRowZeroPartly(999, 1), NoStep, Tree(0)}},
    {.name = "SingleBlank", .bytes = " ",
     .lines = {Stored(1), EndOfFile,
               "A fájlban egyetlen szám sincs, csak üres karakterek, ezért az olvasó a (0, 0, 0) záró hármast tárolta.",
               FirstTenAbsent(1, "1, 2, 3, 4, 5, 6, 7, 8, 9, 10"), UnsetRowZeroPartly(999, 0), NoStep, Tree(0)}},
    // Load errors: where and what.
    {.name = "BadToken", .bytes = "1 2 5\n3 4 6\n7 9q 8\n",
     .lines = {Stored(2), BadToken("3. sor 3.", "9q"), FirstTenAbsent(4, "0, 5, 6, 7, 8, 9, 10, 11, 12, 13")}},
    {.name = "TooLongToken", .bytes = "1 2 " + std::string(40, '7'),
     .lines = {Stored(0),
               "Hibás szám a(z) 1. sor 5. oszlopában: „" + std::string(32, '7')
                   + "…” (40 karakter; egy szám legfeljebb 32 karakteres lehet).", NoVertex}},
    {.name = "BinaryToken", .bytes = "1 2 5\n\x89PNG\r\n",
     .lines = {Stored(1), BadToken("2. sor 1.", "\\x89PNG"), FirstTenAbsent(2, "0, 3, 4, 5, 6, 7, 8, 9, 10, 11")}},
    // A token shows valid UTF-8 as its characters, any other byte (and one
    // that would not be seen) as \xHH, and a backslash as \\.
    {.name = "Utf8Token", .bytes = "1 2 5é\n",
     .lines = {Stored(0), BadToken("1. sor 5.", "5é"), NoVertex}},
    {.name = "BackslashInToken", .bytes = "1 2 \\x41\n",
     .lines = {Stored(0), BadToken("1. sor 5.", "\\\\x41"), NoVertex}},
    {.name = "Latin2Token", .bytes = "1 2 5\xE9\n",
     .lines = {Stored(0), BadToken("1. sor 5.", "5\\xE9"), NoVertex}},
    {.name = "NoBreakSpaceInToken", .bytes = "1 2 5\xC2\xA0" "0\n",
     .lines = {Stored(0), BadToken("1. sor 5.", "5\\xC2\\xA00"), NoVertex}},
    {.name = "Utf8CutByTheLimit", .bytes = "1 2 " + std::string(31, '7') + "é8\n",
     .lines = {Stored(0),
               "Hibás szám a(z) 1. sor 5. oszlopában: „" + std::string(31, '7')
                   + "\\xC3…” (34 karakter; egy szám legfeljebb 32 karakteres lehet).", NoVertex}},
    {.name = "OutOfRangeVertex", .bytes = "1 2 5\n  4 1000 3\n",
     .lines = {Stored(1),
               "A csúcs sorszáma a(z) 2. sor 5. oszlopában kívül esik a 0–999 tartományon: 1000.",
               FirstTenAbsent(2, "0, 3, 4, 5, 6, 7, 8, 9, 10, 11")}},
    {.name = "NegativeVertex", .bytes = "\t-1 2 5",
     .lines = {Stored(0),
               "A csúcs sorszáma a(z) 1. sor 2. oszlopában kívül esik a 0–999 tartományon: -1.", NoVertex}},
    // Vertices and the tree.
    {.name = "AbsentVertices", .bytes = ChainWithout500(),
     .lines = {Stored(998), EndOfFile, EndTriple, "Csúcsok: 999 szerepel az 1000-ből. Hiányzik: 500.",
               UnsetRowZeroPartly(999, 998), NoStep, Tree(0)}},
    {.name = "TreeOfWeightZero", .bytes = Chain(),
     .lines = {Stored(999), EndOfFile, EndTriple, "Csúcsok: 1000 szerepel az 1000-ből.",
               UnsetRowZero(999), WalkOf(998, 999), Tree(0),
               "Eltérés a fától: 998 (a fa hossza 0, ezért százalék nem adható)."}},
    {.name = "RowZeroSetByTriples", .bytes = "0 1 4\n0 2 3\n1 2 1",
     .lines = {Stored(3), EndOfFile, FirstTenAbsent(3, "3, 4, 5, 6, 7, 8, 9, 10, 11, 12"),
               UnsetRowZeroPartly(997, 0), NoStep, Tree(4)}},
    {.name = "DisconnectedGraph", .bytes = "1 2 5 3 4 6",
     .lines = {Stored(2), EndOfFile, FirstTenAbsent(4, "0, 5, 6, 7, 8, 9, 10, 11, 12, 13"), NoStep,
               "A gráf nem összefüggő (2 komponens); a minimális feszítőerdő hossza: 11."}},
    {.name = "EmptyFile", .bytes = "",
     .lines = {Stored(0), EndOfFile, NoVertex, NoStep, "A gráfnak nincs csúcsa, így feszítőfája sincs."}},
    {.name = "DefaultGraph", .bytes = ShippedGraph(),
     .lines = {Stored(499501), EndOfFile, EndTriple, "Csúcsok: 1000 szerepel az 1000-ből.",
               WalkOf(1074, 999), Tree(1018), Longer("5,5")}},
    // Files that cannot be opened: the system's reason, or what stands there.
    {.name = "MissingFile", .under = Under::Nothing,
     .lines = {"A gráf fájlja nem nyitható meg: No such file or directory."}},
    {.name = "UnreadableFile", .bytes = "1 2 5\n", .under = Under::UnreadableFile,
     .lines = {"A gráf fájlja nem nyitható meg: Permission denied."}},
    {.name = "FolderInPlaceOfFile", .under = Under::Folder,
     .lines = {"A gráf fájlja nem nyitható meg: ez egy mappa, nem fájl."}},
    {.name = "PipeInPlaceOfFile", .under = Under::Pipe,
     .lines = {"A gráf fájlja nem nyitható meg: nem közönséges fájl (hanem például cső vagy eszköz)."}},
    // A file that opens but cannot be read.
    {.name = "ReadFailure", .under = Under::FailingReads,
     .lines = {Stored(0), "Olvasási hiba a(z) 1. sorban: Input/output error.", NoVertex}},
};
// clang-format on

// The details of one run on the graph file of the working folder, read
// with `reader`, as the program puts them together: the load's lines and,
// unless the load raised, the walk's, with "," for the decimal separator.
std::string RunDetails(WholeTripleReader reader)
{
    auto graph = FreshGraph();
    TLoadDetails load;
    try {
        LoadGraphWith(*graph, GraphFile(GraphFileName), load, reader);
    } catch (const GraphError&) {
        return JoinDetailLines(LoadDetailLines(load));
    }
    const TWalk walk = GreedyWalk(*graph);
    return RunDetailsText(load, walk, WalkLength, PrimSpanningForest(*graph), ",");
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The text crosses the pipe from the child as a fixed array.
struct DetailsReport {
    char text[8192];
};

class DetailsLines : public testing::TestWithParam<DetailsCase> {};

// Each run is made in a child: the unreadable file's as the unprivileged
// user, so that its permission bits refuse even the superuser.
TEST_P(DetailsLines, OfTheRun)
{
    const DetailsCase& c = GetParam();
    WorkingFolder folder;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    switch (c.under) {
    case Under::File:
        WriteBytes(GraphFileName, c.bytes);
        break;
    case Under::UnreadableFile:
        WriteBytes(GraphFileName, c.bytes);
        ASSERT_EQ(::chmod(GraphFileName, 0000), 0);
        break;
    case Under::Folder:
        std::filesystem::create_directory(GraphFileName);
        break;
    case Under::Pipe:
        ASSERT_EQ(::mkfifo(GraphFileName, 0644), 0);
        break;
    case Under::FailingReads: {
        // Reading /proc/self/mem at offset 0 fails with an I/O error.
        std::error_code error;
        std::filesystem::create_symlink("/proc/self/mem", GraphFileName, error);
        if (error || !std::filesystem::exists(GraphFileName))
            GTEST_SKIP() << "no /proc/self/mem here, so there is no file whose reading fails after it opened";
        break;
    }
    case Under::Nothing:
        break;
    }
    for (const TestReader& reader : EveryReader) {
        SCOPED_TRACE(reader.name);
        DetailsReport report{};
        const ChildEnd end = RunInChild<DetailsReport>(
            c.under == Under::UnreadableFile ? Who::Nobody : Who::Me, 60, report, [&reader](DetailsReport& r) {
                std::snprintf(r.text, sizeof r.text, "%s", RunDetails(reader.reader).c_str());
            });
        if (end.refused)
            GTEST_SKIP() << "this machine refuses the switch to uid 65534, so the file's permission bits cannot "
                            "refuse the superuser";
        ASSERT_EQ(end.failure, "");
        EXPECT_EQ(SplitLines(report.text), c.lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Details, DetailsLines, testing::ValuesIn(DetailsCases), grevan_test::RowName{});

// The walk's lines beside the tree: its length and steps, the tree or the
// forest, and for a full walk the per cent by which it is longer (or
// shorter), with one decimal and the separator given.
struct WalkLinesCase {
    const char* name;
    std::uint32_t length;
    std::uint16_t steps = 999; // a full walk unless told
    WalkStop stop = WalkStop::None;
    TSpanningForest forest;
    const char* separator = ",";
    std::vector<std::string> lines;
    std::uint16_t reached = 1000; // of the 1000 vertices present
};

// clang-format off
const WalkLinesCase WalkLinesCases[] = {
    {.name = "DefaultGraphComma", .length = 1074, .forest = {1018, 1},
     .lines = {WalkOf(1074, 999), Tree(1018), Longer("5,5")}},
    {.name = "DefaultGraphPoint", .length = 1074, .forest = {1018, 1}, .separator = ".",
     .lines = {WalkOf(1074, 999), Tree(1018), Longer("5.5")}},
    {.name = "RoundsToOneDecimal", .length = 2000, .forest = {1500, 1},
     .lines = {WalkOf(2000, 999), Tree(1500), Longer("33,3")}},
    {.name = "AsLongAsTheTree", .length = 998, .forest = {998, 1},
     .lines = {WalkOf(998, 999), Tree(998), Longer("0,0")}},
    {.name = "ShorterThanTheTree", .length = 900, .forest = {1000, 1},
     .lines = {WalkOf(900, 999), Tree(1000), Shorter("10,0")}},
    {.name = "TreeOfWeightZero", .length = 998, .forest = {0, 1},
     .lines = {WalkOf(998, 999), Tree(0), "Eltérés a fától: 998 (a fa hossza 0, ezért százalék nem adható)."}},
    // Exact ties round up, from the integers: 1/16 is 6,25 %, 3/2000 is 0,15 %.
    {.name = "TieRoundsUp", .length = 17, .forest = {16, 1},
     .lines = {WalkOf(17, 999), Tree(16), Longer("6,3")}},
    {.name = "TieBelowOnePerCentRoundsUp", .length = 2003, .forest = {2000, 1},
     .lines = {WalkOf(2003, 999), Tree(2000), Longer("0,2")}},
    {.name = "ShorterTieRoundsUp", .length = 15, .forest = {16, 1},
     .lines = {WalkOf(15, 999), Tree(16), Shorter("6,3")}},
    {.name = "JustBelowATie", .length = 2002, .forest = {2001, 1},
     .lines = {WalkOf(2002, 999), Tree(2001), Longer("0,0")}},
    {.name = "StuckWalkHasNoPercentage", .length = 40, .steps = 12, .stop = WalkStop::DeadEnd, .forest = {30, 1},
     .lines = {WalkOf(40, 12), Tree(30)}},
    {.name = "Forest", .length = 0, .steps = 0, .stop = WalkStop::AbsentVertex, .forest = {254, 3},
     .lines = {NoStep, "A gráf nem összefüggő (3 komponens); a minimális feszítőerdő hossza: 254."}},
};
// clang-format on

class WalkLines : public testing::TestWithParam<WalkLinesCase> {};

TEST_P(WalkLines, BesideTheTree)
{
    const WalkLinesCase& c = GetParam();
    TWalk walk{};
    walk.Steps = c.steps;
    walk.Stop = c.stop;
    EXPECT_EQ(WalkDetailLines(walk, c.length, c.forest, c.separator, c.reached, 1000), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Details, WalkLines, testing::ValuesIn(WalkLinesCases), grevan_test::RowName{});

} // namespace
