#pragma once
// What the box of one run says: which box, its text and its details, put
// together in one place for the window and the batch mode alike.

#include "Graf.h"
#include "SpanningForest.h"

#include <cstdint>
#include <string>

// Which box a run ends in.
enum class RunBoxKind : std::uint8_t {
    Report,    // information box: the walk made all its steps
    StuckWalk, // warning box: the walk stopped
    LoadError, // error box: the load raised a GraphError
};

// A run's box: its kind, its text (lines joined by a carriage return, as
// the report's are; an error's message without the box's full stop) and its
// details (lines joined by line feeds).
struct TRunBox {
    RunBoxKind Kind = RunBoxKind::Report;
    std::string Text;
    std::string Details;
};

// The line that names the graph file a run read, "A gráf fájlja: " + `file`.
std::string GraphFileLine(const std::string& file);

// The box of a load and walk that ran: the report or the stuck walk's
// warning with the seconds of `elapsedMs`, and RunDetailsText. When `file`
// is not empty, the text starts with its GraphFileLine and a carriage return.
TRunBox WalkBox(const TLoadDetails& load, const TWalk& walk, std::uint32_t length, const TSpanningForest& forest,
                std::int64_t elapsedMs, const std::string& separator, const std::string& file);

// The box of a load that raised `error`: its message, after the
// GraphFileLine and a carriage return when `file` is not empty, and the
// load's details.
TRunBox LoadErrorBox(const GraphError& error, const TLoadDetails& load, const std::string& file);

// The lesson on greed for a walk's box, its lines joined: LessonDetailLines
// of ComputeLesson on `graph` as `load` loaded it (a load that succeeded).
std::string LessonDetails(const TGraph& graph, const TLoadDetails& load, const TWalk& walk,
                          const std::string& separator);

// A line as wide as the lesson's widest can be (a full graph's, with the
// widest numbers), for a box to take its width from before the lesson is
// ready.
std::string LessonWidthSample(const std::string& separator);

// The details `details` with the lines `more` after them, a line feed
// between the two when both are there: the box and the batch mode join the
// lesson to a walk's details so.
std::string JoinedDetails(const std::string& details, const std::string& more);
