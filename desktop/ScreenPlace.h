#pragma once

#include <QPoint>
#include <QRect>

// The top-left that moves outer the least into available (onto its left/top edge where larger); unmoved if it is empty.
QPoint PlaceInside(const QRect& outer, const QRect& available);

// available (Qt's pixels) in device pixels at scale, edges rounded in: exact at whole scales, else at most one short.
QRect DeviceArea(const QRect& available, double scale);

// The largest length in 1..length (Qt's pixels) whose device length plus frame fits areaLength device pixels.
int LargestFitting(int length, int frame, int areaLength, double scale);
