#include "ScreenPlace.h"

#include <algorithm>
#include <cmath>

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

// The top-left corner for a window's outer frame (title bar and borders
// included) that stands at outer, within available, the part of its screen
// that windows may take (the screen less panels and docks, in the same
// coordinates). Each dimension is handled on its own: where the frame fits,
// it keeps its place when it lies inside and is otherwise moved the least
// distance that brings it inside; where it is wider (or taller) than the
// area, its left (or top) edge is put on the area's, so that the title bar
// and the window's top-left part, where a window begins, stay visible and
// only the far end is cut off. An empty available area moves nothing.
QPoint PlaceInside(const QRect& outer, const QRect& available)
{
    if (available.isEmpty())
        return outer.topLeft();
    return {PlaceSpan(outer.x(), outer.width(), available.x(), available.width()),
            PlaceSpan(outer.y(), outer.height(), available.y(), available.height())};
}

// A screen's available area given in Qt's pixels (available) in device pixels
// under scale: each edge rounded inwards, never past the device's own (Qt
// rounds its edges to the nearest of its pixels, so that 1366 device pixels
// at 1.5 are 911 of Qt's, 1366.5 device pixels); exact at whole scales and
// for edges that fall on a device pixel, otherwise at most one short.
QRect DeviceArea(const QRect& available, double scale)
{
    const auto inwardsFrom = [scale](int start) { return static_cast<int>(std::ceil(start * scale)); };
    const auto inwardsTo = [scale](int end) { return static_cast<int>(std::floor(end * scale)); };
    const int left = inwardsFrom(available.x());
    const int top = inwardsFrom(available.y());
    const int right = inwardsTo(available.x() + available.width());
    const int bottom = inwardsTo(available.y() + available.height());
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

// The largest length in Qt's pixels, at most length and at least 1, whose
// device length (rounded to the nearest) with frame device pixels added fits
// within areaLength device pixels.
int LargestFitting(int length, int frame, int areaLength, double scale)
{
    const auto device = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    int fit = std::min(length, static_cast<int>(std::floor((areaLength - frame) / scale)) + 1);
    while (fit > 1 && device(fit) + frame > areaLength)
        --fit;
    return std::max(fit, 1);
}
