#pragma once
// Texts of Grevan's run (report, stuck walk's warning, seconds) in UTF-8, and the clock it is timed with.

#include "Graf.h"

#include <chrono>
#include <cstdint>
#include <string>

// The clock a run is timed with: monotonic, so that no run can come out negative.
using RunClock = std::chrono::steady_clock;
static_assert(RunClock::is_steady);

// A RunClock reading in whole milliseconds.
std::int64_t MonotonicMilliseconds();

// elapsedMs / 1000 in 15 significant digits with separator, no trailing zeros: 1234 -> "1,234", 40 -> "0,04", 0 -> "0".
std::string SecondsText(std::int64_t elapsedMs, const std::string& separator);

// The report of a finished walk: its two lines joined by a CR alone (the texts: RunReport.cpp).
std::string ReportText(std::uint32_t walkLength, const std::string& seconds);

// The warning of a stopped walk: where and why, CR, the run time line.
std::string StuckWalkText(const TWalk& walk, const std::string& seconds);
