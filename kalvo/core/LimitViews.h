#pragma once
// The figures of the chart's two views of the limit theorem: one order's exact
// distribution function as a step line against the normal one, with its
// largest gap, and every order's two distances to the normal on log-log axes,
// each with its least-squares slope over the upper half of the orders.

#include "LimitDistribution.h"

#include <cstddef>
#include <optional>
#include <vector>

// Order N's distribution function against Phi((x - mean)/deviation).
struct DistributionFunctionView {
    // F_N as a line of horizontal and vertical steps from (-1, 0) to
    // (M + 1, 1), M = N(N-1)/2: (k, F_N(k - 1)) then (k, F_N(k)) at each k.
    std::vector<ChartPoint> steps;
    // Phi((x - mean)/deviation) at each x of steps, in the same order.
    std::vector<ChartPoint> normalAtSteps;
    // The same at `samples` evenly spaced x from -1 to M + 1: a smooth curve.
    std::vector<ChartPoint> normalCurve;
    // Where the gap is D_N (a distance of 0 and no normal for N = 1).
    LargestGap gap;
};

// The view of order N (1..LargestLimitOrder) from its exact distribution
// `counts`; samples is at least 2. Order 1 gets its steps only.
DistributionFunctionView DistributionFunctionOf(int N, const std::vector<BigCount>& counts, std::size_t samples = 401);

// One order's point of the convergence view.
struct ConvergencePoint {
    int N = 0;
    double distance = 0;  // D_N
    double corrected = 0; // with the continuity correction
};

// log(distance) = intercept + slope * log(N), natural logarithms, fitted by
// least squares over the orders from..to.
struct LogLogLine {
    double slope = 0;
    double intercept = 0;
    int from = 0;
    int to = 0;
    // The line's distance at order N: exp(intercept) * N^slope.
    double At(double N) const;
};

// The least-squares line through (log N, log value) of the points whose N
// lie in from..to and whose value (distance, or corrected when `corrected`)
// is above 0; nothing when fewer than two such points are left.
std::optional<LogLogLine> FitLogLog(const std::vector<ConvergencePoint>& points, int from, int to, bool corrected);

// The convergence view up to order `largest` (2..LargestLimitOrder): orders
// 2..largest (order 1 has no normal) and both slopes over the upper half,
// the orders N with 2N > largest (31..60 for 60); no slope for largest 2.
struct ConvergenceView {
    std::vector<ConvergencePoint> points;
    std::optional<LogLogLine> distanceLine;
    std::optional<LogLogLine> correctedLine;
};
ConvergenceView ConvergenceOf(LimitTable& table, int largest);
