#pragma once
// The figures behind Kalvo's chart of the distributions, plain C++: every N is an order 1..10 and every
// distribution the engine's TEloszlas of that order.

#include "InversionEngine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One point of a chart series.
struct ChartPoint {
    double x = 0;
    double y = 0;
};

// N(N-1)/4 and sqrt(N(N-1)(2N+5)/72), the mean and deviation of order N's inversion number (0 for N = 1).
double InversionMean(std::uint8_t N);
double InversionDeviation(std::uint8_t N);

// The standard normal density phi(z) and distribution function Phi(z), accurate in both tails.
double StandardNormalDensity(double z);
double StandardNormalCdf(double z);

// (k, d(N, k)/N!) for k = 0..N(N-1)/2: the bars of one order.
std::vector<ChartPoint> RelativeFrequencies(std::uint8_t N, const TEloszlas& dist);

// Order N's normal density at `samples` (>= 2) even steps over the bars' span -1/2..N(N-1)/2 + 1/2; empty for N = 1.
std::vector<ChartPoint> NormalCurve(std::uint8_t N, std::size_t samples = 201);

// ((k - mean)/deviation, deviation * d(N, k)/N!) for every k: order N on the standard scale; empty for N = 1.
std::vector<ChartPoint> StandardisedPoints(std::uint8_t N, const TEloszlas& dist);

// phi(z) at `samples` (at least 2) evenly spaced z from `from` to `to`.
std::vector<ChartPoint> StandardNormalCurve(double from, double to, std::size_t samples = 201);

// D_N = sup over x of |F_N(x) - Phi((x - mean)/deviation)|; nothing for N = 1.
std::optional<double> NormalDistance(std::uint8_t N, const TEloszlas& dist);

// max over k of |F_N(k) - Phi((k + 1/2 - mean)/deviation)|, with the continuity correction; nothing for N = 1.
std::optional<double> CorrectedNormalDistance(std::uint8_t N, const TEloszlas& dist);

// The title of order N's chart with decimalSeparator in every number (its wording stands at its definition).
std::string ChartTitle(std::uint8_t N, const TEloszlas& dist, const std::string& decimalSeparator);
