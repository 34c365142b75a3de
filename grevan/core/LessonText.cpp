/*
 * Gathers the figures of one finished load in a single pass and turns them into Hungarian
 * sentences. ComputeLesson fills a TLesson from the graph, the load and the walk.
 * LessonDetailLines then hands that record to four writers, which append to one shared list in a
 * fixed order: walk, Prim's rule, all starts, salesman's path. The writers compute little
 * themselves, but they choose their sentences by the record's counts and flags, so fields that
 * belong together must agree.
 */
#include "LessonText.h"

#include "DetailsText.h"

#include <algorithm>

namespace {

std::string Number(std::uint64_t n)
{
    return std::to_string(n);
}

// `sum` / `count` (not 0) with one decimal, rounded half up.
std::string AverageText(std::uint64_t sum, std::uint64_t count, const std::string& separator)
{
    // Adding half a tenth before the integer division does the rounding without floating point. A
    // sum of 7 over a count of 4 gives (140 + 4) / 8 = 18, told as 1.8 with a point as separator.
    const std::uint64_t tenths = (20 * sum + count) / (2 * count);
    return Number(tenths / 10) + separator + Number(tenths % 10);
}

// How much longer `length` is than `base`: in per cent, or against 0 the
// difference alone.
std::string LongerText(std::uint64_t length, std::uint64_t base, const std::string& separator)
{
    // Equality comes first so that 0 against 0 ends here. The zero base is caught next, as no
    // percentage of it exists. The last line needs `length` above `base`, because the difference
    // is unsigned.
    if (length == base)
        return "nem hosszabb";
    if (base == 0)
        return Number(length) + "-gyel hosszabb (a viszonyítás alapja 0, ezért százalék nem adható)";
    return PercentText(length - base, base, separator) + "%-kal hosszabb";
}

void WalkLines(const TLesson& lesson, std::vector<std::string>& lines)
{
    const TWalkStats& walk = lesson.Walk;
    // Past this return the walk has at least one step, so the sentences below have something to
    // count.
    if (walk.Steps == 0) {
        lines.push_back("A mohó bejárás egyetlen lépést sem tett.");
        return;
    }
    lines.push_back("A mohó bejárás a(z) " + Number(walk.Present) + " jelen lévő csúcsból " + Number(walk.Reached)
                    + " különbözőt ért el; " + Number(walk.Loops) + " hurokélen haladt, és " + Number(walk.Returns)
                    + " lépésben már bejárt csúcsra lépett vissza.");
    if (walk.Reached < walk.Present)
        lines.push_back("A bejárás így nem feszíti ki a gráfot: hossza nem egy feszítőfa hossza, a fáéval csak "
                        "számként vethető össze.");
    // Every step off a loop either returns to a seen vertex or reaches a new one, and Reached also
    // counts the start, which took no step. With 999 steps, 9 loops and 600 vertices reached there
    // are 391 returns: 391 + 600 - 1 = 990 = 999 - 9.
    const std::uint64_t edges = walk.Returns + walk.Reached - 1u;
    lines.push_back("A bejárás hurokéleken kívüli " + Number(edges) + " lépéséből " + Number(walk.InSomeTree)
                    + " olyan élen halad, amely egy minimális feszítőfában is szerepelhet (végpontjai között nincs "
                      "nála könnyebb élekből álló út).");
    // A stopped walk's total is that of fewer steps: no gap to speak of.
    if (lesson.Forest.Components == 1 && walk.Steps == VertexLimit - 1) {
        // Either side may be larger: a walk that misses vertices can weigh less than the tree. The
        // smaller is therefore subtracted from the larger, which keeps the unsigned difference
        // from wrapping.
        const std::uint64_t tree = lesson.Forest.Weight;
        const std::string gap = walk.Length >= tree ? Number(walk.Length - tree) + " (a bejárás a hosszabb)"
                                                    : Number(tree - walk.Length) + " (a fa a hosszabb)";
        lines.push_back("A bejárás és a minimális feszítőfa hosszának különbsége: " + gap + ".");
    }
}

void PrimLines(const TLesson& lesson, std::vector<std::string>& lines)
{
    // A graph without an edge between two different present vertices gives no steps, and front()
    // below needs one.
    if (lesson.Prim.empty())
        return;
    std::uint64_t total = 0;
    for (const TPrimStep& step : lesson.Prim)
        total += step.Weight;
    // The vertex named is where the first tree that has an edge begins, not necessarily the first
    // vertex visited. With vertices 0, 1, 2 and the single edge 1-2, vertex 0 adds no step and the
    // text names 1.
    lines.push_back("Prim szabálya a(z) " + Number(lesson.Prim.front().From)
                    + ". csúcsból mindig az eddig elért csúcsok legkönnyebb kivezető élét veszi fel: "
                    + Number(lesson.Prim.size()) + " él, összesen " + Number(total)
                    + "; ez bizonyíthatóan minimális, a mohó bejárás viszont csak az éppen elért csúcs élei közül "
                      "választ.");
}

void StartLines(const TLesson& lesson, const std::string& separator, std::vector<std::string>& lines)
{
    const TAllStarts& all = lesson.Starts;
    const std::string start = "Minden kezdőcsúcsból (" + Number(all.Starts) + "): ";
    // Also guards AverageText below, which divides by Completed.
    if (all.Completed == 0) {
        lines.push_back(start + "a bejárás egyikből sem teszi meg mind a 999 lépést.");
        return;
    }
    lines.push_back(start + "a bejárás " + Number(all.Completed) + " esetben teszi meg mind a 999 lépést; ezek közül "
                    + "a legrövidebb " + Number(all.Shortest) + " (a legjobb kezdőcsúcs: " + Number(all.BestStart)
                    + "), az átlag " + AverageText(all.Sum, all.Completed, separator) + ", a leghosszabb "
                    + Number(all.Longest) + ".");
    // Steps[0] is 0 when vertex 0 is absent and below 999 when its walk got stuck. In both cases
    // there is no full length to compare the other starts with.
    if (all.Steps[0] != VertexLimit - 1)
        return;
    std::size_t better = 0;
    // A stuck walk keeps the total it had so far, which may be small merely because it is short,
    // so full walks alone are counted. The strict comparison leaves out ties and vertex 0 itself.
    for (std::size_t v = 0; v < VertexLimit; ++v)
        better += all.Steps[v] == VertexLimit - 1 && all.Length[v] < all.Length[0];
    lines.push_back("A 0. csúcsból indulva a hossz " + Number(all.Length[0]) + "; " + Number(better)
                    + " kezdőcsúcsból rövidebb bejárás adódik.");
}

void SalesmanLines(const TLesson& lesson, const std::string& separator, std::vector<std::string>& lines)
{
    const TSalesmanPath& path = lesson.Salesman;
    if (lesson.PathVertices == 0)
        return;
    // Without a path, Attempts tells the two reasons apart: 0 means no start was tried at all,
    // anything else that the tried starts all got stuck.
    if (!path.Found && path.Attempts == 0) {
        lines.push_back("Mohó ügynökút nincs: a hármasok adta élek nem fűzhetik egy útra minden csúcsot (a gráf nem "
                        "összefüggő, vagy kettőnél több csúcsnak egyetlen éle van).");
    } else if (!path.Found) {
        lines.push_back("Mohó ügynökút nincs: a legközelebbi még nem látogatott szomszéd szabálya mind a(z) "
                        + Number(path.Attempts) + " kezdőcsúcsból elakad (legfeljebb " + Number(path.MostVisited)
                        + " csúcsig jut).");
    } else {
        lines.push_back("Mohó ügynökút (mindig a legközelebbi még nem látogatott szomszéd, a(z) " + Number(path.Start)
                        + ". csúcsból, minden csúcson egyszer): " + Number(path.GreedyLength) + ".");
        // Being strictly below GreedyLength also proves GreedyLength is not 0, so the percentage
        // has a valid base.
        if (path.ImprovedLength < path.GreedyLength)
            lines.push_back("2-opt és Or-opt után: " + Number(path.ImprovedLength) + " ("
                            + PercentText(path.GreedyLength - path.ImprovedLength, path.GreedyLength, separator)
                            + "%-kal rövidebb).");
        else
            lines.push_back("2-opt és Or-opt után: " + Number(path.ImprovedLength) + " (nem rövidül).");
        // A path through every vertex is itself a spanning tree, which is why the minimal tree's
        // weight serves as its lower bound.
        lines.push_back("Alsó korlát a minimális feszítőfa: " + Number(lesson.Forest.Weight) + "; a mohó út ennél "
                        + LongerText(path.GreedyLength, lesson.Forest.Weight, separator) + ", a javított "
                        + LongerText(path.ImprovedLength, lesson.Forest.Weight, separator) + ".");
    }
    // Above the limit an empty Shortest says nothing about whether a path exists. Returning here
    // keeps the next test from reporting that there is none.
    if (lesson.PathVertices > HeldKarpLimit)
        return;
    if (!lesson.Shortest) {
        lines.push_back("Pontos megoldás (Held–Karp): a gráfban nincs minden csúcson egyszer átmenő út.");
        return;
    }
    std::string line = "A legrövidebb ilyen út (Held–Karp): " + Number(*lesson.Shortest);
    // The exact search can find a path where the greedy one got stuck; the two lengths compared
    // here exist only when Found is set.
    if (path.Found)
        line += "; a mohó út ennél " + LongerText(path.GreedyLength, *lesson.Shortest, separator) + ", a javított "
                + LongerText(path.ImprovedLength, *lesson.Shortest, separator);
    lines.push_back(line + ".");
}

} // namespace

// `stop` reaches the walks from every start and the salesman's search. A TStopped thrown there
// passes through uncaught, so the caller never receives a half-filled lesson. Both path searches
// work on the same GivenEdges, whose vertex count is kept for choosing the sentences later.
TLesson ComputeLesson(const TGraph& graph, const TLoadDetails& load, const TWalk& walk, const std::atomic<bool>& stop)
{
    TLesson lesson;
    lesson.Walk = WalkStatistics(graph, walk);
    lesson.Forest = PrimSpanningForest(graph);
    lesson.Prim = PrimSteps(graph);
    lesson.Starts = WalkFromEveryStart(graph, stop);
    const TGivenEdges edges = GivenEdges(graph, load);
    lesson.PathVertices = edges.Vertices.size();
    lesson.Salesman = SalesmanPath(edges, stop);
    lesson.Shortest = HeldKarp(edges);
    return lesson;
}

// The result is never empty, since WalkLines adds at least one line on each of its branches;
// LessonWidthSample relies on that.
std::vector<std::string> LessonDetailLines(const TLesson& lesson, const std::string& separator)
{
    std::vector<std::string> lines;
    WalkLines(lesson, lines);
    PrimLines(lesson, lines);
    StartLines(lesson, separator, lines);
    SalesmanLines(lesson, separator, lines);
    return lines;
}
