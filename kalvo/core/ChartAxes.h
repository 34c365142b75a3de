#pragma once
// The ranges and ticks of the chart's axes (the figures of DistributionChart drawn).

#include "DistributionChart.h"

#include <vector>

// The largest y of points; 0 when there are none.
double LargestY(const std::vector<ChartPoint>& points);

// The finest of 1, 2, 5 and 10 that divides an axis `span` long in at most twelve steps (10 beyond).
double TickStep(double span);

// An axis from 0 to a little above its largest value, and its tick step.
struct AxisScale {
    double top = 0;
    double step = 0;
};
// The finest step of 0.01, 0.02, 0.05, 0.1, 0.2 reaching 5 % above largest in at most ten steps;
// the top is that reach rounded up to a whole step.
AxisScale YAxisScale(double largest);

// True when going from ticks every step over [from, to] to newStep over [newFrom, newTo] lays out
// fewer labels by setting the step first (each change lays the labels out at once).
bool StepBeforeRange(double from, double to, double step, double newFrom, double newTo, double newStep);

// The standardised x axis runs from -end to end: the half unit at or above reach (at least 1) + 0.1.
double StandardisedAxisEnd(double reach);
