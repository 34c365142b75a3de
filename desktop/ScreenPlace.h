#pragma once
// Where a window's outer frame goes so that it lies on the screen, and how
// small it must be made where it is larger than the screen.

#include <QPoint>
#include <QRect>

// The top-left corner for the outer frame at outer within available: moved
// the least into it, or left/top edge on the area's where it is larger;
// nothing moves for an empty area.
QPoint PlaceInside(const QRect& outer, const QRect& available);

// available (Qt's pixels) in device pixels under scale, each edge rounded
// inwards: exact at whole scales, otherwise at most one short.
QRect DeviceArea(const QRect& available, double scale);

// The largest length (1..length, Qt's pixels) whose device length plus frame
// fits areaLength device pixels.
int LargestFitting(int length, int frame, int areaLength, double scale);
