#include "ChartZoom.h"

#include <algorithm>

int ZoomedIn(int percent)
{
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return next == ZoomSteps.end() ? ZoomSteps.back() : *next;
}

int ZoomedOut(int percent)
{
    const auto below = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return below == ZoomSteps.begin() ? ZoomSteps.front() : *(below - 1);
}

ChartTextPoints ChartTextSizes(double desktopPoints, int percent)
{
    const double desktop = desktopPoints > 0 ? desktopPoints : 9.0;
    const double text = desktop * percent / 100.0;
    return {.text = text, .title = text * 1.2};
}

ClientSize SmallestChartClient(int textPixels, int titlePixels)
{
    // Measured with the program's font, the title a fifth larger than the
    // rest, in every view and in orders 1..100: the width follows the
    // title's longest line (about 35 of its pixel heights), the height the
    // two rows of controls and the texts stacked over a plot that keeps room
    // for four numbers of the value axis, the title of a large order in four
    // lines (about 145 pixels and 19.3 times the texts' height); a little is
    // added to spare. Texts of 8 pixels and less keep the 440 x 356 at which
    // the value axis of orders 2, 3 and 9 and the legend of all orders are
    // whole.
    return {.width = std::max(440, 36 * titlePixels + 60), .height = std::max(356, 175 + 19 * textPixels)};
}
