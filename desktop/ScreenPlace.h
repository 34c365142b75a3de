#pragma once
// Where a window's outer frame goes so that the whole frame lies on the
// screen, whatever the screen's size and scale, and how small it must be
// made where it is larger than the screen.

#include <QPoint>
#include <QRect>

// The top-left corner for a window's outer frame (title bar and borders
// included) that stands at outer, within available, the part of its screen
// that windows may take (the screen less panels and docks, in the same
// coordinates). Each dimension is handled on its own: where the frame fits,
// it keeps its place when it lies inside and is otherwise moved the least
// distance that brings it inside; where it is wider (or taller) than the
// area, its left (or top) edge is put on the area's, so that the title bar
// and the window's top-left part, where a window begins, stay visible and
// only the far end is cut off. An empty available area moves nothing.
QPoint PlaceInside(const QRect& outer, const QRect& available);

// A screen's available area given in Qt's pixels (available) in device pixels
// under scale: each edge rounded inwards, never past the device's own (Qt
// rounds its edges to the nearest of its pixels, so that 1366 device pixels
// at 1.5 are 911 of Qt's, 1366.5 device pixels); exact at whole scales and
// for edges that fall on a device pixel, otherwise at most one short.
QRect DeviceArea(const QRect& available, double scale);

// The largest length in Qt's pixels, at most length and at least 1, whose
// device length (rounded to the nearest) with frame device pixels added fits
// within areaLength device pixels.
int LargestFitting(int length, int frame, int areaLength, double scale);
