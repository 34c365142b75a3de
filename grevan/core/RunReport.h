#pragma once
// Texts of Grevan's run: the report of a finished walk, the warning of a
// stuck one, the run time in seconds, and the clock the run is timed with.
// Plain C++; texts are UTF-8.

#include "Graf.h"

#include <chrono>
#include <cstdint>
#include <string>

// The run is timed with a monotonic clock: the time of day jumps at midnight
// and when the clock is set, which would give a negative run time.
using RunClock = std::chrono::steady_clock;
static_assert(RunClock::is_steady);

// A reading of RunClock in whole milliseconds; the difference of two
// readings is the elapsed time.
std::int64_t MonotonicMilliseconds();

// Elapsed milliseconds as seconds: ms / 1000 in the general format with 15
// significant digits, trailing zeros and a bare separator removed, and
// `separator` in place of the decimal point: 1234 -> "1,234", 40 -> "0,04",
// 0 -> "0" (with ","); a leading "-" for a negative time.
std::string SecondsText(std::int64_t elapsedMs, const std::string& separator);

// The report of a finished walk: "A minimális feszítofa hossza: " + length
// + CR + "A program " + seconds + " másodperc alatt futott le." The two lines
// are joined by a carriage return alone.
std::string ReportText(std::uint32_t walkLength, const std::string& seconds);

// The warning of a walk that stopped (walk.Stop != None): where it stopped
// and why, CR, then the run time line of the report.
std::string StuckWalkText(const TWalk& walk, const std::string& seconds);
