#pragma once
// What the box of one run says, put together once for the window and the batch mode.

#include "Graf.h"
#include "SpanningForest.h"
#include "StopRequest.h"

#include <cstdint>
#include <string>

// Which box a run ends in.
enum class RunBoxKind : std::uint8_t {
    Report,    // information box: the walk made all its steps
    StuckWalk, // warning box: the walk stopped
    LoadError, // error box: the load raised a GraphError
};

// A run's box: its kind, its text and its details.
struct TRunBox {
    RunBoxKind Kind = RunBoxKind::Report;
    std::string Text;    // lines joined by a carriage return; an error's message without the box's full stop
    std::string Details; // lines joined by line feeds
};

// The line that names the graph file a run read, "A gráf fájlja: " + `file`.
std::string GraphFileLine(const std::string& file);

// The report or stuck walk's warning of a run that took `elapsedMs`, after `file`'s GraphFileLine if named.
TRunBox WalkBox(const TLoadDetails& load, const TWalk& walk, std::uint32_t length, const TSpanningForest& forest,
                std::int64_t elapsedMs, const std::string& separator, const std::string& file);

// The box of a load that raised `error`: its message, after `file`'s GraphFileLine if named, and the load's details.
TRunBox LoadErrorBox(const GraphError& error, const TLoadDetails& load, const std::string& file);

// The lesson on greed for a walk's box (a load that succeeded), its lines joined; TStopped when stop is set.
std::string LessonDetails(const TGraph& graph, const TLoadDetails& load, const TWalk& walk,
                          const std::string& separator, const std::atomic<bool>& stop = NeverStop);

// A line as wide as the lesson's widest can be, for a box's width before the lesson is ready.
std::string LessonWidthSample(const std::string& separator);

// `details` and then `more`, a line feed between when both are there.
std::string JoinedDetails(const std::string& details, const std::string& more);
