// The details say only what holds and tell every conversion the reader makes
// without a word: one small graph text a row, and the lines its run's details
// must hold and must not.
#include "CaseTable.h"
#include "DetailsText.h"
#include "Graf.h"
#include "SpanningForest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using grevan_test::PrintTo;

struct TruthCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> has{};      // whole lines the details hold
    std::vector<std::string> lacksAny{}; // no line starts with any of these
};

// The details of one run on `bytes`, as the box gets them before the lesson.
std::vector<std::string> RunLines(const std::string& bytes)
{
    auto graph = FreshGraph();
    TLoadDetails load;
    try {
        LoadGraph(*graph, GraphBytes(bytes), load);
    } catch (const GraphError&) {
        return LoadDetailLines(load);
    }
    const TWalk walk = GreedyWalk(*graph);
    std::vector<std::string> lines;
    std::string text = RunDetailsText(load, walk, WalkLength, PrimSpanningForest(*graph), ",") + "\n";
    for (std::size_t at = 0, feed; (feed = text.find('\n', at)) != std::string::npos; at = feed + 1)
        lines.push_back(text.substr(at, feed - at));
    return lines;
}

// A weight-0 loop at every vertex, row 0 set to 5 and the chain 1-2-...-999
// of weight 2: the walk takes every loop and reaches 501 vertices for 1003,
// against a tree of 2001.
std::string LoopAtEveryVertex()
{
    std::string text;
    for (int v = 0; v < 1000; ++v)
        text += std::to_string(v) + " " + std::to_string(v) + " 0\n";
    for (int c = 1; c < 1000; ++c)
        text += "0 " + std::to_string(c) + " 5\n";
    for (int v = 1; v < 999; ++v)
        text += std::to_string(v) + " " + std::to_string(v + 1) + " 2\n";
    return text;
}

const std::string RowZero = "A 0. sor ";
const std::string CrEnd = "A lista vége: kocsivissza (CR)";
// The lines on wrapped weights and on overwritten edges: their count of
// triples, then what the first one is, after "az első a(z) ".
std::string WrappedWeights(int triples, const std::string& first)
{
    return "Átfordult súly " + std::to_string(triples)
           + " hármasban: a súly 0 és 255 közötti lehet, ezért az olvasó csak az alsó 8 bitjét tárolta; az első a(z) "
           + first;
}
std::string OverwrittenEdges(int triples, const std::string& first)
{
    return "Felülírt él " + std::to_string(triples)
           + " hármasban: egy későbbi hármas ugyanarra az élre új súlyt írt, és csak az utolsó számít; az első a(z) "
           + first;
}

// clang-format off
const TruthCase TruthCases[] = {
    // The row-0 line only where the load succeeded and vertex 0 is present.
    {.name = "NoRowZeroLineAfterAFailedLoad", .bytes = "0 1 2\n3 q 4\n", .lacksAny = {RowZero}},
    {.name = "NoRowZeroLineForAnEmptyFile", .bytes = "", .lacksAny = {RowZero}},
    {.name = "NoRowZeroLineWithoutVertexZero", .bytes = "1 2 5\n2 3 7", .lacksAny = {RowZero}},
    {.name = "RowZeroLineWithVertexZero", .bytes = "1 2 5\n2 3 7\n",
     .has = {"A 0. sor 999 celláját egyetlen hármas sem állította be: súlyuk 0, mert az olvasó a 0. sort és a 0. "
             "oszlopot kezdőértékükön hagyja; a bejárás ezeket is élnek veszi, a feszítőfa csak azt a(z) 3 cellát, "
             "amely jelen lévő csúcshoz vezet."}},
    // The CR advice only where the CR cut something off, counted right.
    {.name = "CrAtTheEndCutsNothing", .bytes = "1 2 5\n3 4 6\n7 8 9\r",
     .has = {CrEnd + " a(z) 3. sor végén."}},
    {.name = "CrLfAtTheEndOfTheOnlyLine", .bytes = "1 2 5\r\n",
     .has = {CrEnd + " a(z) 1. sor végén."}},
    {.name = "CrLfBeforeAnyTriple", .bytes = "\r\n1 2 5\n",
     .has = {CrEnd + " a(z) 1. sor végén. A fájl CR LF sorvégeket használ, ezért egyetlen sora sem számít; mentse LF "
                     "sorvégekkel."}},
    {.name = "CrLfAfterTheFirstLineCutsTheRest", .bytes = "1 2 5\r\n2 3 7\r\n",
     .has = {CrEnd + " a(z) 1. sor végén. A fájl CR LF sorvégeket használ, ezért csak az első sora számít; mentse LF "
                     "sorvégekkel."}},
    // Each silent conversion, with its count and its first place.
    {.name = "ShortTripleReadsWeightZero", .bytes = "1 2 5\n4 9",
     .has = {"Csonka hármas: a fájl a hármas súlya előtt ért véget, ezért az olvasó a hiányzó számokat 0-nak vette, és "
             "a(z) (4, 9) élt 0 súllyal tárolta; az első a(z) 2. sor 1. oszlopában kezdődik."}},
    {.name = "WeightsWrap", .bytes = "1 2 5\n1 3 300\n2 3 -1\n",
     .has = {WrappedWeights(2, "2. sor 1. oszlopában kezdődő hármasban a(z) (1, 3) él súlya 300 helyett 44.")}},
    {.name = "MinusOneIsNoEdge", .bytes = "2 3 -1\n",
     .has = {WrappedWeights(1, "1. sor 1. oszlopában kezdődő hármasban a(z) (2, 3) él súlya -1 helyett 255 (ez azt "
                               "jelenti: nincs él).")}},
    {.name = "VertexNumbersWrap", .bytes = "2 3 4\n1 66535 5\n",
     .has = {"Átfordult csúcssorszám 1 hármasban: az olvasó a sorszámnak csak az alsó 16 bitjét veszi, így a 0–65535 "
             "tartományon kívüli sorszám 1000 alatti csúcsot jelölhet; az első a(z) 2. sor 1. oszlopában kezdődő "
             "hármasban 66535 a(z) 999. csúcsot jelenti."}},
    {.name = "LaterTripleOverwrites", .bytes = "1 2 5\n3 4 6\n2 1 9\n1 2 7\n",
     .has = {OverwrittenEdges(2, "3. sor 1. oszlopában kezdődő hármas a(z) (2, 1) élt írta felül.")}},
    {.name = "OverwriteOfNoEdge", .bytes = "1 2 255\n1 2 3\n",
     .has = {OverwrittenEdges(1, "2. sor 1. oszlopában kezdődő hármas a(z) (1, 2) élt írta felül.")}},
    {.name = "NoConversionInPlainTriples", .bytes = "1 2 5\n2 3 254\n0 3 1\n",
     .lacksAny = {"Csonka", "Átfordult", "Felülírt"}},
    {.name = "ByteOrderMark", .bytes = "\xEF\xBB\xBF" "1 2 5\n",
     .has = {"Hibás szám a(z) 1. sor 1. oszlopában: „\\xEF\\xBB\\xBF1”.",
             "A fájl bájtsorrend-jellel (BOM: EF BB BF) kezdődik, amelyet az olvasó nem ismer, ezért az első számot "
             "hibásnak olvassa; mentse a fájlt BOM nélkül (például „UTF-8” kódolással, nem „UTF-8 BOM” kódolással)."}},
    {.name = "ThoseBytesLaterAreNoMark", .bytes = "1 2 \xEF\xBB\xBF" "5\n", .lacksAny = {"A fájl bájtsorrend-jellel"}},
    // Full stops, and the name that does not break at its hyphen.
    {.name = "TreeLine", .bytes = "1 2 5",
     .has = {"A minimális feszítőfa valódi hossza (Prim\u2011algoritmus): 5."}},
    {.name = "ForestLine", .bytes = "1 2 5 3 4 6",
     .has = {"A gráf nem összefüggő (2 komponens); a minimális feszítőerdő hossza: 11."}},
    // Shorter than the tree only for a walk that reaches every vertex.
    {.name = "LoopsAtEveryVertex", .bytes = LoopAtEveryVertex(),
     .has = {"A mohó bejárás rövidebb a fánál, de csak 501 csúcsot ért el a(z) 1000 jelen lévő csúcsból: nem feszíti "
             "ki a gráfot, így a hossza a fáéval nem vethető össze."},
     .lacksAny = {"A mohó bejárás ennél"}},
};
// clang-format on

class DetailsTruth : public testing::TestWithParam<TruthCase> {};

TEST_P(DetailsTruth, SayOnlyWhatHolds)
{
    const TruthCase& c = GetParam();
    const std::vector<std::string> lines = RunLines(c.bytes);
    for (const std::string& line : c.has)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    for (const std::string& start : c.lacksAny) {
        for (const std::string& line : lines)
            EXPECT_FALSE(line.starts_with(start)) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Details, DetailsTruth, testing::ValuesIn(TruthCases), grevan_test::RowName{});

} // namespace
