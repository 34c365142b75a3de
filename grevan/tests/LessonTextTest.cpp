// The lesson's lines: whole lines on small graph texts, and on the default
// graph, with a loop of weight 0 at every vertex, the lines that say the
// walk spans nothing its total could be compared with.
#include "LessonText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string& text, const std::string& separator = ",")
{
    auto graph = FreshGraph();
    TLoadDetails details;
    LoadGraph(*graph, GraphBytes(text), details);
    auto walked = FreshGraph();
    *walked = *graph;
    const TWalk walk = GreedyWalk(*walked);
    return LessonDetailLines(ComputeLesson(*graph, details, walk), separator);
}

bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(LessonText, ASmallGraphWithoutVertexZero)
{
    const std::vector<std::string> expected{
        "A mohó bejárás egyetlen lépést sem tett.",
        "Prim szabálya a(z) 1. csúcsból mindig az eddig elért csúcsok legkönnyebb kivezető élét veszi fel: 3 él, "
        "összesen 3; ez bizonyíthatóan minimális, a mohó bejárás viszont csak az éppen elért csúcs élei közül választ.",
        "Minden kezdőcsúcsból (4): a bejárás egyikből sem teszi meg mind a 999 lépést.",
        "Mohó ügynökút (mindig a legközelebbi még nem látogatott szomszéd, a(z) 2. csúcsból, minden csúcson egyszer): "
        "3.",
        "2-opt és Or-opt után: 3 (nem rövidül).",
        "Alsó korlát a minimális feszítőfa: 3; a mohó út ennél nem hosszabb, a javított nem hosszabb.",
        "A legrövidebb ilyen út (Held–Karp): 3; a mohó út ennél nem hosszabb, a javított nem hosszabb.",
    };
    EXPECT_EQ(Lines("1 2 1 1 3 9 1 4 1 3 4 1"), expected);
}

TEST(LessonText, PerCentAgainstTheOptimum)
{
    // Greed starts at 2 (two edges, the smallest such vertex): 2-1 (1),
    // 1-4 (1, lighter than 1-3), 4-3 (9): 11. The best path is 4-1-2-3:
    // 1 + 1 + 5 = 7, and 11 is 4/7 = 57.14 per cent longer.
    const std::vector<std::string> lines = Lines("1 2 1 1 3 2 1 4 1 3 4 9 2 3 5");
    EXPECT_TRUE(Has(lines, "A legrövidebb ilyen út (Held–Karp): 7; a mohó út ennél 57,1%-kal hosszabb"))
        << ::testing::PrintToString(lines);
}

TEST(LessonText, NoPathThroughAStar)
{
    EXPECT_TRUE(Has(Lines("1 2 1 1 3 1 1 4 1"), "Mohó ügynökút nincs: a hármasok adta élek nem fűzhetik"));
    EXPECT_TRUE(Has(Lines("1 2 1 1 3 1 1 4 1"), "Pontos megoldás (Held–Karp): a gráfban nincs"));
}

TEST(LessonText, LoopsAtEveryVertexSpanNothing)
{
    std::ifstream file(GREVAN_DATA_DIR "/gm1000.08", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string text = bytes.str();
    // The default graph's lines end in a line feed; the loops follow.
    for (int v = 1; v < 1000; ++v)
        AddTriple(text, v, v, 0);
    const std::vector<std::string> lines = Lines(text, ".");
    EXPECT_TRUE(Has(lines, "A bejárás így nem feszíti ki a gráfot")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, " 0 hurokélen")) << "it takes loops";
    EXPECT_TRUE(Has(lines, "a bejárás 1000 esetben teszi meg mind a 999 lépést"));
    EXPECT_TRUE(Has(lines, ", az átlag "));
}

} // namespace
