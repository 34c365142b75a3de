/*
 * Reads the steady clock in milliseconds; only differences between readings mean anything.
 */
#include "RunReport.h"

std::int64_t MonotonicMilliseconds()
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    // The cast truncates: 1.9 ms counts as 1.
    return duration_cast<milliseconds>(RunClock::now().time_since_epoch()).count();
}
