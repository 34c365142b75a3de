#pragma once
// The chart's inversion distributions of orders 1..LargestLimitOrder, counted
// exactly (cpp_int), and their distances to the normal. Plain C++, no Qt.

#include "DistributionChart.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <string>
#include <vector>

// An exact count of permutations.
using BigCount = boost::multiprecision::cpp_int;

// The largest order the chart computes (why 100: LimitDistribution.cpp).
inline constexpr int LargestLimitOrder = 100;

// N! exactly, for N >= 0.
BigCount ExactFactorial(int N);

// Entry k (0..N(N-1)/2) counts order N's permutations with k inversions
// (OEIS A008302), N >= 1.
std::vector<BigCount> ExactDistribution(int N);

// Row N from row N-1 (the row of order N-1, N >= 1; {} before order 1).
std::vector<BigCount> NextExactDistribution(const std::vector<BigCount>& previous, int N);

// part / whole (whole > 0) to a long double's last place, at any size.
long double CountRatio(const BigCount& part, const BigCount& whole);

// Where F_N is farthest from Phi((x - mean)/deviation): just below k or at k.
struct LargestGap {
    int k = 0;
    bool below = false;
    double distributionValue = 0; // F_N there
    double normalValue = 0;       // Phi((k - mean)/deviation)
    double distance = 0;          // D_N, |distributionValue - normalValue|
};

// Order N's standardised point at its mode k = floor(M/2), for a label naming N.
struct PeakPoint {
    double x = 0;
    double y = 0;
};

// One order's figures (as DistributionChart's up to 10); 0 distances for N = 1.
struct OrderFigures {
    int N = 0;
    double mean = 0;
    double deviation = 0;
    LargestGap gap;       // its distance is D_N
    double corrected = 0; // max over k of |F_N(k) - Phi((k + 1/2 - mean)/deviation)|
    PeakPoint peak;
};

// The figures of order N (>= 1) from its exact distribution `counts`.
OrderFigures FiguresOf(int N, const std::vector<BigCount>& counts);

// F_N(k) for k = 0..N(N-1)/2, from the exact running sum.
std::vector<double> DistributionFunctionValues(const std::vector<BigCount>& counts);

// (k, count(k)/N!): one order's bars, as RelativeFrequencies up to 10.
std::vector<ChartPoint> LimitRelativeFrequencies(const std::vector<BigCount>& counts);

// ((k - mean)/deviation, deviation * count(k)/N!), as StandardisedPoints;
// empty for N = 1.
std::vector<ChartPoint> LimitStandardisedPoints(int N, const std::vector<BigCount>& counts);

// ChartTitle's text (the same up to order 10), with N! = permutations in full.
std::string LimitChartTitle(const OrderFigures& figures, const BigCount& permutations,
                            const std::string& decimalSeparator);

// Every order's figures, computed when first asked for, each once.
class LimitTable {
public:
    // Order N's figures (N = 1..LargestLimitOrder), computing the orders
    // missing below it first.
    const OrderFigures& Figures(int N);
    // Order N's exact distribution: the last row kept, or computed afresh.
    std::vector<BigCount> Distribution(int N);
    // How many orders are computed (0 before any).
    int Computed() const { return static_cast<int>(m_figures.size()); }

private:
    void ComputeUpTo(int N);

    std::vector<BigCount> m_lastRow;
    std::vector<OrderFigures> m_figures;
};
