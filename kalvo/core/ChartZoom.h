#pragma once
// The chart's texts for a projector: the zoom steps of Ctrl++ and Ctrl+−, their sizes, the client area they need.

#include <array>

// The zoom steps in per cent; 100 is the desktop's own font size.
inline constexpr std::array<int, 12> ZoomSteps = {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
inline constexpr int UnzoomedPercent = 100;
// The step after percent, up or down; the end steps stay; a percent between steps goes to the nearer
// step in that direction.
int ZoomedIn(int percent);
int ZoomedOut(int percent);

struct ChartTextPoints {
    double text = 0;  // the axes' numbers and titles and the legend
    double title = 0; // the chart's title
};
// The texts at percent of desktopPoints (the desktop's font size in points; 9 where unknown, not
// above 0): the others at that size, the title a fifth larger.
ChartTextPoints ChartTextSizes(double desktopPoints, int percent);

struct ClientSize {
    int width = 0;
    int height = 0;
};
// The smallest client area at which the chart's texts, textPixels and titlePixels high (ChartTextSizes), show whole in
// every view and order: 440 x 356 at least, wider with the title's height and taller with the others'.
ClientSize SmallestChartClient(int textPixels, int titlePixels);
