#include "ChartAxes.h"

#include <algorithm>
#include <cmath>

double LargestY(const std::vector<ChartPoint>& points)
{
    double largest = 0;
    for (const ChartPoint& point : points)
        largest = std::max(largest, point.y);
    return largest;
}

double TickStep(double span)
{
    for (const double step : {1.0, 2.0, 5.0}) {
        if (span / step <= 12)
            return step;
    }
    return 10.0;
}

AxisScale YAxisScale(double largest)
{
    // Labels that do not fit their height are cut to "...": at most ten steps.
    const double reach = largest * 1.05;
    double step = 0.2;
    for (const double candidate : {0.01, 0.02, 0.05, 0.1}) {
        if (std::ceil(reach / candidate) <= 10) {
            step = candidate;
            break;
        }
    }
    return {.top = std::ceil(reach / step) * step, .step = step};
}

bool StepBeforeRange(double from, double to, double step, double newFrom, double newTo, double newStep)
{
    // Going from order 1 to 10 the other way would lay out 46 labels first.
    const double labelsStepFirst = (to - from) / newStep;
    const double labelsRangeFirst = (newTo - newFrom) / step;
    return labelsStepFirst <= labelsRangeFirst;
}

double StandardisedAxisEnd(double reach)
{
    return std::ceil(std::max(reach, 1.0) * 2 + 0.2) / 2;
}
