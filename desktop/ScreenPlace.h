#pragma once
// Where a window's outer frame goes so that the whole frame lies on the
// screen, whatever the screen's size and scale.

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
