#include "ScreenPlace.h"

namespace {

// One dimension: the start of a span of length placed at start, within the
// span from areaStart of areaLength.
int PlaceSpan(int start, int length, int areaStart, int areaLength)
{
    if (length > areaLength || start < areaStart)
        return areaStart;
    // Both ends as sums, so that the comparison cannot overflow near the
    // ends of int.
    const long long end = static_cast<long long>(start) + length;
    const long long areaEnd = static_cast<long long>(areaStart) + areaLength;
    return end > areaEnd ? static_cast<int>(areaEnd - length) : start;
}

} // namespace

QPoint PlaceInside(const QRect& outer, const QRect& available)
{
    if (available.isEmpty())
        return outer.topLeft();
    return {PlaceSpan(outer.x(), outer.width(), available.x(), available.width()),
            PlaceSpan(outer.y(), outer.height(), available.y(), available.height())};
}
