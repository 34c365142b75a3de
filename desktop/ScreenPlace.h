#pragma once
// Where a window's outer frame goes so that it lies on the screen, and how
// small it must be made where it is larger than the screen.

#include <QPoint>
#include <QRect>

// The top-left corner for the outer frame at outer within available: moved
// the least into it, or left/top edge on the area's where it is larger;
// nothing moves for an empty area.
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
