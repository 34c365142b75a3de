#include "DistributionChart.h"

// The inversion number of a random permutation of order N has mean N(N-1)/4
// and variance N(N-1)(2N+5)/72 and is asymptotically normal; for one order
// the chart shows the relative frequencies d(N, k)/N!, the normal density
// with the same mean and variance, the distribution standardised to mean 0
// and deviation 1, the largest distance between the two distribution
// functions (plain, and with the continuity correction), and its title. The
// chart window only feeds these to its series. Distributions are read at
// entries 0..N(N-1)/2.

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// x_i = from + i (to - from)/(samples - 1), the last one exactly `to`.
double evenlySpaced(double from, double to, std::size_t i, std::size_t samples)
{
    return i + 1 == samples ? to : from + (to - from) * static_cast<double>(i) / static_cast<double>(samples - 1);
}

// The largest of distanceAt(F_N just below k, F_N(k), Phi((k + shift - mean)/deviation)) over k =
// 0..N(N-1)/2; nothing for N = 1, whose deviation is 0.
template <typename DistanceAt>
std::optional<double> LargestDistance(std::uint8_t N, const TEloszlas& dist, double shift, DistanceAt distanceAt)
{
    const double sigma = InversionDeviation(N);
    if (sigma == 0)
        return std::nullopt;
    const double mu = InversionMean(N);
    const double permutations = Factorial(N);
    // The running count stays an integer, so each F_N is one rounding away
    // from exact, and F_N at the last k is exactly 1.
    std::int64_t atMost = 0;
    double largest = 0;
    for (int k = 0; k <= MaxInversions(N); ++k) {
        const double normal = StandardNormalCdf((k + shift - mu) / sigma);
        const double below = static_cast<double>(atMost) / permutations;
        atMost += dist[static_cast<std::size_t>(k)];
        const double at = static_cast<double>(atMost) / permutations;
        largest = std::max(largest, distanceAt(below, at, normal));
    }
    return largest;
}

} // namespace

double InversionMean(std::uint8_t N)
{
    return N * (N - 1) / 4.0;
}

double InversionDeviation(std::uint8_t N)
{
    return std::sqrt(N * (N - 1) * (2 * N + 5) / 72.0);
}

double StandardNormalDensity(double z)
{
    return std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi);
}

double StandardNormalCdf(double z)
{
    // erfc keeps its precision where 1 + erf would cancel (the left tail).
    return std::erfc(-z / std::numbers::sqrt2) / 2;
}

std::vector<ChartPoint> RelativeFrequencies(std::uint8_t N, const TEloszlas& dist)
{
    const double permutations = Factorial(N);
    std::vector<ChartPoint> bars;
    bars.reserve(static_cast<std::size_t>(MaxInversions(N)) + 1);
    for (int k = 0; k <= MaxInversions(N); ++k)
        bars.push_back({static_cast<double>(k), dist[static_cast<std::size_t>(k)] / permutations});
    return bars;
}

std::vector<ChartPoint> NormalCurve(std::uint8_t N, std::size_t samples)
{
    const double sigma = InversionDeviation(N);
    if (sigma == 0 || samples < 2)
        return {};
    const double mu = InversionMean(N);
    const double from = -0.5;
    const double to = MaxInversions(N) + 0.5;
    std::vector<ChartPoint> curve;
    curve.reserve(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const double x = evenlySpaced(from, to, i, samples);
        curve.push_back({x, StandardNormalDensity((x - mu) / sigma) / sigma});
    }
    return curve;
}

std::vector<ChartPoint> StandardisedPoints(std::uint8_t N, const TEloszlas& dist)
{
    const double sigma = InversionDeviation(N);
    if (sigma == 0)
        return {};
    const double mu = InversionMean(N);
    std::vector<ChartPoint> points = RelativeFrequencies(N, dist);
    for (ChartPoint& point : points)
        point = {(point.x - mu) / sigma, sigma * point.y};
    return points;
}

std::vector<ChartPoint> StandardNormalCurve(double from, double to, std::size_t samples)
{
    if (samples < 2)
        return {};
    std::vector<ChartPoint> curve;
    curve.reserve(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const double z = evenlySpaced(from, to, i, samples);
        curve.push_back({z, StandardNormalDensity(z)});
    }
    return curve;
}

// D_N is the distance the central limit theorem speaks of. F_N is a step
// function, so the supremum is reached at one of its jumps, on the one side
// of it or the other.
std::optional<double> NormalDistance(std::uint8_t N, const TEloszlas& dist)
{
    // Between two jumps F_N is constant and Phi rises, so the distance is
    // largest at the ends: at the jump at k, F_N's values just below and at
    // k against Phi at k. Below 0 and above the last k both functions tend
    // to the same limits.
    return LargestDistance(N, dist, 0, [](double below, double at, double normal) {
        return std::max(std::abs(below - normal), std::abs(at - normal));
    });
}

std::optional<double> CorrectedNormalDistance(std::uint8_t N, const TEloszlas& dist)
{
    return LargestDistance(N, dist, 0.5, [](double, double at, double normal) { return std::abs(at - normal); });
}

// "N = 7: 5040 permutáció, átlag 10,5, szórás 3,329; legnagyobb eltérés a
// normálistól: 0,0602 (folytonossági korrekcióval: 0,0069)": the mean as the
// main window's average column writes it (FloatText), the deviation with 3
// decimals and both distances with 4 (FixedText), D_N first. Order 1 has no
// normal curve, and its title says so instead of giving the distances.
std::string ChartTitle(std::uint8_t N, const TEloszlas& dist, const std::string& decimalSeparator)
{
    std::string title = "N = " + DecimalText(N) + ": " + DecimalText(Factorial(N)) + " permutáció, átlag "
                        + FloatText(InversionMean(N), decimalSeparator) + ", szórás "
                        + FixedText(InversionDeviation(N), 3, decimalSeparator);
    const std::optional<double> distance = NormalDistance(N, dist);
    const std::optional<double> corrected = CorrectedNormalDistance(N, dist);
    if (distance && corrected)
        title += "; legnagyobb eltérés a normálistól: " + FixedText(*distance, 4, decimalSeparator)
                 + " (folytonossági korrekcióval: " + FixedText(*corrected, 4, decimalSeparator) + ")";
    else
        title += "; nincs normális görbe, mert a szórás 0";
    return title;
}
