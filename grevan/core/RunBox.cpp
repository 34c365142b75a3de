/*
 * Puts together what the box after a run shows: its kind, its main text and its details. WalkBox
 * serves a finished or stuck walk and LoadErrorBox a failed load, both putting the graph's file
 * name before the text. The lesson is made separately by LessonDetails, and JoinedDetails can
 * append such a text to existing details. LessonWidthSample runs an invented lesson through the
 * same line writer to get a line for measuring.
 */
#include "RunBox.h"

#include "DetailsText.h"
#include "LessonText.h"
#include "RunReport.h"

#include <algorithm>

namespace {

// The file line and the text are parted by a carriage return, unlike the line feed JoinedDetails
// uses. An empty name leaves the text as it is.
std::string Named(const std::string& text, const std::string& file)
{
    return file.empty() ? text : GraphFileLine(file) + "\r" + text;
}

} // namespace

std::string GraphFileLine(const std::string& file)
{
    return "A gráf fájlja: " + file;
}

TRunBox WalkBox(const TLoadDetails& load, const TWalk& walk, std::uint32_t length, const TSpanningForest& forest,
                std::int64_t elapsedMs, const std::string& separator, const std::string& file)
{
    const std::string seconds = SecondsText(elapsedMs, separator);
    TRunBox box;
    // Kind and Text both hang on walk.Stop and must be decided alike, or the box would show one
    // outcome under the other's kind.
    box.Kind = walk.Stop == WalkStop::None ? RunBoxKind::Report : RunBoxKind::StuckWalk;
    box.Text = Named(walk.Stop == WalkStop::None ? ReportText(length, seconds) : StuckWalkText(walk, seconds), file);
    box.Details = RunDetailsText(load, walk, length, forest, separator);
    return box;
}

TRunBox LoadErrorBox(const GraphError& error, const TLoadDetails& load, const std::string& file)
{
    return {RunBoxKind::LoadError, Named(error.what(), file), JoinDetailLines(LoadDetailLines(load))};
}

std::string LessonDetails(const TGraph& graph, const TLoadDetails& load, const TWalk& walk,
                          const std::string& separator, const std::atomic<bool>& stop)
{
    // A TStopped from ComputeLesson goes on to the caller; no partial text is returned.
    return JoinDetailLines(LessonDetailLines(ComputeLesson(graph, load, walk, stop), separator));
}

// A full graph's lesson line with the widest numbers.
std::string LessonWidthSample(const std::string& separator)
{
    // Every number as wide as it gets on 1000 vertices, and the lines of
    // the branches with the longest texts.
    constexpr std::uint64_t Widest = 253746;
    TLesson lesson;
    lesson.Walk = {.Present = 1000,
                   .Reached = 999,
                   .Loops = 999,
                   .Returns = 999,
                   .InSomeTree = 999,
                   .Length = Widest,
                   .Steps = VertexLimit - 1};
    lesson.Forest = {static_cast<std::uint32_t>(Widest), 1};
    // 999 edges of 254 add up to 253746, so the total PrimLines computes is as wide as the figures
    // set directly.
    lesson.Prim.assign(VertexLimit - 1, TPrimStep{999, 998, 254});
    lesson.Starts.Starts = lesson.Starts.Completed = 1000;
    lesson.Starts.Shortest = lesson.Starts.Longest = Widest;
    // The average is 253746.999, which rounds to 253747.0 and so keeps six digits before the
    // separator.
    lesson.Starts.Sum = Widest * 1000 + 999;
    lesson.Starts.BestStart = 999;
    lesson.Starts.Length.assign(VertexLimit, Widest);
    // Full step counts, vertex 0's included, take StartLines past its early return to the line on
    // vertex 0; that code indexes both vectors up to VertexLimit.
    lesson.Starts.Steps.assign(VertexLimit, VertexLimit - 1);
    lesson.Salesman.Found = true;
    lesson.Salesman.Start = 999;
    lesson.Salesman.GreedyLength = Widest;
    // Still six digits, yet below GreedyLength, so SalesmanLines picks the sentence with a
    // percentage.
    lesson.Salesman.ImprovedLength = Widest - 99999;
    lesson.PathVertices = VertexLimit;
    // The longest line sets the width; the box measures no more than it.
    const std::vector<std::string> lines = LessonDetailLines(lesson, separator);
    // Sizes are UTF-8 bytes, so an accented letter counts as two. The dereference needs a
    // non-empty list, which WalkLines ensures.
    return *std::max_element(lines.begin(), lines.end(),
                             [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

std::string JoinedDetails(const std::string& details, const std::string& more)
{
    // With one part empty the sum is simply the other, without a stray line break.
    if (details.empty() || more.empty())
        return details + more;
    return details + "\n" + more;
}
