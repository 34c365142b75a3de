/*
 * Turns exact counts and the table's per-order figures into points ready to plot. One path takes a
 * single order's counts to a staircase with the normal sampled beside it; the other collects the
 * distances of many orders and fits a straight line to their logarithms, once for each kind of
 * distance. Nothing is kept between calls except in the LimitTable passed in, which grows when an
 * order is first asked for.
 */
#include "LimitViews.h"

#include <cmath>
#include <utility>

DistributionFunctionView DistributionFunctionOf(int N, const std::vector<BigCount>& counts, std::size_t samples)
{
    DistributionFunctionView view;
    const std::vector<double> F = DistributionFunctionValues(counts);
    const double last = static_cast<double>(F.size());
    view.steps.reserve(2 * F.size() + 2);
    // For N = 2 the counts {1, 1} give F = 0.5, 1 and the steps (-1, 0), (0, 0), (0, 0.5), (1,
    // 0.5), (1, 1), (2, 1): the 2 * 2 + 2 reserved.
    view.steps.push_back({-1, 0});
    double below = 0;
    for (std::size_t k = 0; k < F.size(); ++k) {
        view.steps.push_back({static_cast<double>(k), below});
        view.steps.push_back({static_cast<double>(k), F[k]});
        below = F[k];
    }
    view.steps.push_back({last, 1});
    const OrderFigures figures = FiguresOf(N, counts);
    view.gap = figures.gap;
    // Each test guards a division below, by the deviation and by samples - 1; steps and gap are
    // already filled here.
    if (figures.deviation == 0 || samples < 2)
        return view;
    const auto normal = [&figures](double x) { return StandardNormalCdf((x - figures.mean) / figures.deviation); };
    view.normalAtSteps.reserve(view.steps.size());
    for (const ChartPoint& step : view.steps)
        view.normalAtSteps.push_back({step.x, normal(step.x)});
    view.normalCurve.reserve(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        // The last x is set outright, so that rounding cannot end the curve beside the staircase's
        // end.
        const double x = i + 1 == samples ? last : -1 + (last + 1) * static_cast<double>(i) / (samples - 1.0);
        view.normalCurve.push_back({x, normal(x)});
    }
    return view;
}

double LogLogLine::At(double N) const
{
    return std::exp(intercept) * std::pow(N, slope);
}

std::optional<LogLogLine> FitLogLog(const std::vector<ConvergencePoint>& points, int from, int to, bool corrected)
{
    // Sums about the means, which keeps the normal equations well conditioned.
    std::vector<std::pair<double, double>> logs;
    for (const ConvergencePoint& point : points) {
        const double value = corrected ? point.corrected : point.distance;
        if (point.N >= from && point.N <= to && point.N > 0 && value > 0)
            logs.emplace_back(std::log(point.N), std::log(value));
    }
    // A single point would make sxx 0 and the slope 0 / 0.
    if (logs.size() < 2)
        return std::nullopt;
    double meanX = 0;
    double meanY = 0;
    for (const auto& [x, y] : logs) {
        meanX += x;
        meanY += y;
    }
    meanX /= static_cast<double>(logs.size());
    meanY /= static_cast<double>(logs.size());
    double sxx = 0;
    double sxy = 0;
    for (const auto& [x, y] : logs) {
        sxx += (x - meanX) * (x - meanX);
        sxy += (x - meanX) * (y - meanY);
    }
    const double slope = sxy / sxx;
    return LogLogLine{.slope = slope, .intercept = meanY - slope * meanX, .from = from, .to = to};
}

// The convergence view up to order `largest` (2..LargestLimitOrder): orders
// 2..largest (order 1 has no normal) and both slopes over the upper half,
// the orders N with 2N > largest (31..60 for 60); no slope for largest 2.
ConvergenceView ConvergenceOf(LimitTable& table, int largest)
{
    ConvergenceView view;
    for (int N = 2; N <= largest; ++N) {
        // The reference points into the table's vector, which a later call may reallocate, so the
        // values are copied out before the next order.
        const OrderFigures& figures = table.Figures(N);
        view.points.push_back({.N = N, .distance = figures.gap.distance, .corrected = figures.corrected});
    }
    const int from = largest / 2 + 1;
    view.distanceLine = FitLogLog(view.points, from, largest, false);
    view.correctedLine = FitLogLog(view.points, from, largest, true);
    return view;
}
