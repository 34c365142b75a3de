#pragma once
// The chart's two limit-theorem views: one order's distribution function
// against the normal, and every order's distances on log-log axes.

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

// The least-squares line through (log N, log value) for N in from..to and
// value above 0; nothing when fewer than two points are left.
std::optional<LogLogLine> FitLogLog(const std::vector<ConvergencePoint>& points, int from, int to, bool corrected);

// The convergence view up to `largest` (2..LargestLimitOrder): orders
// 2..largest and both slopes over the orders with 2N > largest.
struct ConvergenceView {
    std::vector<ConvergencePoint> points;
    std::optional<LogLogLine> distanceLine;
    std::optional<LogLogLine> correctedLine;
};
ConvergenceView ConvergenceOf(LimitTable& table, int largest);
