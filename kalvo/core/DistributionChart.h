#pragma once
// The figures behind Kalvo's chart of the distributions. The inversion number
// of a random permutation of order N has mean N(N-1)/4 and variance
// N(N-1)(2N+5)/72 and is asymptotically normal; for one order this gives the
// relative frequencies d(N, k)/N!, the normal density with the same mean and
// variance, the distribution standardised to mean 0 and deviation 1, the
// largest distance between the two distribution functions (plain, and with
// the continuity correction), and the chart's title. Plain C++, no Qt; the
// chart window only feeds these to its series.
//
// Every N here is an order from 1 to 10 and every distribution the engine's
// TEloszlas of that order (entries 0..N(N-1)/2 are read).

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

// N(N-1)/4 and sqrt(N(N-1)(2N+5)/72): the mean and the standard deviation of
// the inversion number of order N. The deviation is 0 for N = 1 only.
double InversionMean(std::uint8_t N);
double InversionDeviation(std::uint8_t N);

// The standard normal density phi(z) and distribution function Phi(z) (the
// latter through std::erfc, accurate in both tails).
double StandardNormalDensity(double z);
double StandardNormalCdf(double z);

// (k, d(N, k)/N!) for k = 0..N(N-1)/2: the bars of one order.
std::vector<ChartPoint> RelativeFrequencies(std::uint8_t N, const TEloszlas& dist);

// The normal density with the mean and deviation of order N,
// phi((x - mean)/deviation)/deviation, at `samples` (at least 2) evenly
// spaced x from -1/2 to N(N-1)/2 + 1/2, the span the bars cover. Empty for
// N = 1, whose deviation is 0.
std::vector<ChartPoint> NormalCurve(std::uint8_t N, std::size_t samples = 201);

// ((k - mean)/deviation, deviation * d(N, k)/N!) for k = 0..N(N-1)/2: order N
// drawn on the scale of the standard normal density. Empty for N = 1.
std::vector<ChartPoint> StandardisedPoints(std::uint8_t N, const TEloszlas& dist);

// phi(z) at `samples` (at least 2) evenly spaced z from `from` to `to`.
std::vector<ChartPoint> StandardNormalCurve(double from, double to, std::size_t samples = 201);

// D_N = sup over x of |F_N(x) - Phi((x - mean)/deviation)|, F_N the
// distribution function of order N: the largest distance between it and the
// normal distribution function of the same mean and deviation, the distance
// the central limit theorem speaks of. F_N is a step function, so the supremum
// is reached at one of its jumps, on the one side of it or the other. Nothing
// for N = 1, where the normal approximation does not exist.
std::optional<double> NormalDistance(std::uint8_t N, const TEloszlas& dist);

// The same with the half-step continuity correction: max over k =
// 0..N(N-1)/2 of |F_N(k) - Phi((k + 1/2 - mean)/deviation)|, how far the
// normal approximation of the probabilities P(X <= k) is off. Nothing for
// N = 1.
std::optional<double> CorrectedNormalDistance(std::uint8_t N, const TEloszlas& dist);

// The title of the chart of order N, with decimalSeparator in every number:
// "N = 7: 5040 permutáció, átlag 10,5, szórás 3,329; legnagyobb eltérés a
// normálistól: 0,0602 (folytonossági korrekcióval: 0,0069)". The mean is
// written as the main window's average column writes it (FloatText), the
// deviation with 3 decimals and both distances with 4 (FixedText): D_N first,
// then the corrected one. Order 1 has no normal curve, and its title says so
// instead of giving the distances.
std::string ChartTitle(std::uint8_t N, const TEloszlas& dist, const std::string& decimalSeparator);
