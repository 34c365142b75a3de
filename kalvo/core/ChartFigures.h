#pragma once
// The chart's figures beyond DistributionChart's: its axes' ranges and ticks, its lines' colours
// and widths, the locale its numbers are written in, and the text a screen reader reads for it.

#include "DistributionChart.h"
#include "TextContrast.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The largest y of points; 0 when there are none.
double LargestY(const std::vector<ChartPoint>& points);
// The finest of 1, 2, 5 and 10 that steps over `span` in at most twelve steps (10 beyond).
double TickStep(double span);
// The finest of 1, 2 and 5 times a power of ten that steps over `span` in at most twelve steps.
double WideTickStep(double span);

struct AxisScale {
    double top = 0;
    double step = 0;
};
// From 0: the finest step of 0.01 .. 0.2 reaching 5 % above largest in ten steps, rounded up to it.
AxisScale YAxisScale(double largest);
// From 0: the finest step of 1, 2 or 5 times a power of ten reaching 5 % above largest (> 0) in
// ten steps, rounded up to it, for the small frequencies of large orders; YAxisScale's for 0.
AxisScale FineYAxisScale(double largest);
// The decimals a label needs to write multiples of step (> 0) exactly: 2 for 0.05, 0 for 500.
int StepDecimals(double step);
// Whether taking newStep before [newFrom, newTo] lays out fewer labels on the way than the reverse.
bool StepBeforeRange(double from, double to, double step, double newFrom, double newTo, double newStep);
// The standardised x axis's end: the half unit at or above reach (at least 1) + 0.1.
double StandardisedAxisEnd(double reach);

// Order N's (2..10) line: viridis, light to dark, over the part that keeps 3:1 on the background.
Rgb OrderColour(int N, bool darkBackground);
// The normal densities' red, far from the orders' colours, 4.5:1 on the background.
Rgb DensityColour(bool darkBackground);
inline constexpr double OrderLineWidth = 1.5;
inline constexpr double DensityLineWidth = 3.0;

// The index of the first of candidateSeparators (the user's, C's, then other locales') that is
// separator; nothing when none is.
std::optional<std::size_t> FirstWithSeparator(const std::vector<std::string>& candidateSeparators,
                                              const std::string& separator);

struct DrawnSeries {
    std::string name;
    std::size_t points = 0;
};
// A chart's title, then a line per series drawn ("Relatív gyakoriság: 46 pont").
std::string ChartDescription(const std::string& title, const std::vector<DrawnSeries>& series);
