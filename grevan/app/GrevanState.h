#pragma once
// Grevan's program-wide state beside the graph record: the decimal
// separator the run time is shown with, read from the user's locale at
// start-up, the clock the run is timed with, and what the load read and
// found. The run window reads them; the window tests set the first two and
// put them back.

#include "Graf.h"

#include <cstdint>
#include <string>

class QLocale;

// The decimal separator of the seconds, read at start-up (ReadDecimalSeparator).
extern std::string DecimalSeparator;

// The clock Hajra times with, in milliseconds; MonotonicMilliseconds unless a
// test puts another in.
extern std::int64_t (*ClockReading)();

// What the run's load read and found, for the details of its box; filled
// by LoadGraph whether the load succeeds or raises.
extern TLoadDetails LoadDetails;

// The decimal separator of `locale` as UTF-8 when it is a single character,
// else ".".
std::string DecimalSeparatorOf(const QLocale& locale);

// The user's decimal separator: DecimalSeparatorOf the system locale.
std::string ReadDecimalSeparator();
