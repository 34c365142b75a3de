#pragma once
// The inversion distributions of orders 1..LargestLimitOrder for the chart's
// views of the limit theorem: exact counts (Boost.Multiprecision's cpp_int,
// by the running-sum recurrence), and each order's mean, deviation and two
// distances to the normal distribution function, with the place of the
// largest gap. A computation of its own beside InversionEngine, whose orders
// 1..10 and 32-bit counts it leaves alone. Plain C++, no Qt.

#include "DistributionChart.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <string>
#include <vector>

// An exact count of permutations.
using BigCount = boost::multiprecision::cpp_int;

// The largest order the chart computes. Every order up to it takes about 30 ms
// the first time (LimitBench; the work grows faster than N^3), each count/N! is a
// normal double (down to 1/100! ~ 1e-158), and the log-log view spans 2..100.
inline constexpr int LargestLimitOrder = 100;

// N! exactly, for N >= 0.
BigCount ExactFactorial(int N);

// The number of permutations of order N (1..LargestLimitOrder) with exactly k
// inversions, for k = 0..N(N-1)/2: row N of the Mahonian numbers (OEIS
// A008302), each row from the one before by a sliding sum of width N.
std::vector<BigCount> ExactDistribution(int N);

// Row N from row N-1 (the row of order N-1, N >= 1; {} before order 1).
std::vector<BigCount> NextExactDistribution(const std::vector<BigCount>& previous, int N);

// part / whole (whole > 0) as the nearest long double, or within one unit of
// its last place, at any size of the two: no conversion overflows.
long double CountRatio(const BigCount& part, const BigCount& whole);

// Where the distribution function F_N is farthest from Phi((x - mean)/deviation):
// at the jump at k, on its left (F_N just below k, `below`) or at k itself.
struct LargestGap {
    int k = 0;
    bool below = false;
    double distributionValue = 0; // F_N there
    double normalValue = 0;       // Phi((k - mean)/deviation)
    double distance = 0;          // D_N, |distributionValue - normalValue|
};

// The point of order N's standardised curve at its mode (k = floor(M/2)),
// where a label naming the order can stand: the x and y of StandardisedPoints.
struct PeakPoint {
    double x = 0;
    double y = 0;
};

// One order's figures, as DistributionChart has them for orders up to 10;
// order 1, without a deviation, has every distance 0.
struct OrderFigures {
    int N = 0;
    double mean = 0;
    double deviation = 0;
    LargestGap gap;            // its distance is D_N
    double corrected = 0;      // max over k of |F_N(k) - Phi((k + 1/2 - mean)/deviation)|
    PeakPoint peak;
};

// The figures of order N (>= 1) from its exact distribution `counts`.
OrderFigures FiguresOf(int N, const std::vector<BigCount>& counts);

// F_N(k) for k = 0..N(N-1)/2, from the exact running sum.
std::vector<double> DistributionFunctionValues(const std::vector<BigCount>& counts);

// (k, count(k)/N!) for k = 0..N(N-1)/2: the bars of one order, as
// RelativeFrequencies gives them for orders up to 10.
std::vector<ChartPoint> LimitRelativeFrequencies(const std::vector<BigCount>& counts);

// ((k - mean)/deviation, deviation * count(k)/N!): order N on the scale of the
// standard normal density, as StandardisedPoints; empty for N = 1.
std::vector<ChartPoint> LimitStandardisedPoints(int N, const std::vector<BigCount>& counts);

// The chart's title of order N, in the form of ChartTitle (which it equals
// for orders up to 10), N! written in full.
std::string LimitChartTitle(const OrderFigures& figures, const BigCount& permutations,
                            const std::string& decimalSeparator);

// The figures of every order up to LargestLimitOrder, computed when first
// asked for, each order once, from the last exact row kept.
class LimitTable {
public:
    // Order N's figures (N = 1..LargestLimitOrder), computing the orders
    // missing below it first.
    const OrderFigures& Figures(int N);
    // The exact distribution of order N (1..LargestLimitOrder): the row kept
    // when it is the last one computed, otherwise computed afresh.
    std::vector<BigCount> Distribution(int N);
    // How many orders are computed (0 before any).
    int Computed() const { return static_cast<int>(m_figures.size()); }

private:
    void ComputeUpTo(int N);

    std::vector<BigCount> m_lastRow;
    std::vector<OrderFigures> m_figures;
};
