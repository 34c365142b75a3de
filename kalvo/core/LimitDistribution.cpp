// The chart's inversion distributions of orders 1..LargestLimitOrder, counted
// exactly (Boost's cpp_int), and each order's distances to the normal. Apart
// from InversionEngine, whose orders 1..10 it leaves alone. Plain C++, no Qt.
#include "LimitDistribution.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

namespace {

int Highest(int N)
{
    return N * (N - 1) / 2;
}

// The count's decimal digits, written here because cpp_int's str() draws a false -Wrestrict
// warning from GCC 12 when inlined at -O3 (the Release build).
std::string CountText(BigCount count)
{
    constexpr std::uint64_t chunk = 1'000'000'000'000'000'000ULL;
    std::vector<std::uint64_t> chunks;
    do {
        chunks.push_back(static_cast<std::uint64_t>(count % chunk));
        count /= chunk;
    } while (count != 0);
    std::string text = std::to_string(chunks.back());
    for (auto it = chunks.rbegin() + 1; it != chunks.rend(); ++it) {
        const std::string digits = std::to_string(*it);
        text.append(18 - digits.size(), '0');
        text += digits;
    }
    return text;
}

} // namespace

// LargestLimitOrder is 100: every order up to it takes about 30 ms
// the first time (LimitBench; the work grows faster than N^3), each count/N! is a
// normal double (down to 1/100! ~ 1e-158), and the log-log view spans 2..100.

BigCount ExactFactorial(int N)
{
    BigCount product = 1;
    for (int factor = 2; factor <= N; ++factor)
        product *= factor;
    return product;
}

std::vector<BigCount> NextExactDistribution(const std::vector<BigCount>& previous, int N)
{
    if (previous.empty())
        return {1};
    const auto size = static_cast<std::size_t>(Highest(N)) + 1;
    const auto width = static_cast<std::size_t>(N);
    std::vector<BigCount> row(size);
    // row[k] = previous[k - N + 1] + ... + previous[k]: the window moves one
    // place, taking previous[k] in and letting previous[k - N] out.
    BigCount window = 0;
    for (std::size_t k = 0; k < size; ++k) {
        if (k < previous.size())
            window += previous[k];
        if (k >= width)
            window -= previous[k - width];
        row[k] = window;
    }
    return row;
}

std::vector<BigCount> ExactDistribution(int N)
{
    std::vector<BigCount> row;
    for (int order = 1; order <= N; ++order)
        row = NextExactDistribution(row, order);
    return row;
}

long double CountRatio(const BigCount& part, const BigCount& whole)
{
    if (part == 0)
        return 0;
    // Scaled so that the quotient has 63 or 64 bits: a std::uint64_t, which a
    // long double (64-bit significand on x86) or double holds to its last place.
    const long shift = 63 + static_cast<long>(msb(whole)) - static_cast<long>(msb(part));
    const BigCount quotient = shift >= 0 ? BigCount(part << shift) / whole : part / BigCount(whole << -shift);
    const auto scaled = static_cast<long double>(quotient.convert_to<std::uint64_t>());
    return std::ldexp(scaled, static_cast<int>(-shift));
}

OrderFigures FiguresOf(int N, const std::vector<BigCount>& counts)
{
    const auto order = static_cast<std::uint8_t>(N);
    OrderFigures figures;
    figures.N = N;
    figures.mean = InversionMean(order);
    figures.deviation = InversionDeviation(order);
    if (figures.deviation == 0)
        return figures;
    const double mu = figures.mean;
    const double sigma = figures.deviation;
    const std::vector<double> F = DistributionFunctionValues(counts);
    const BigCount permutations = ExactFactorial(N);
    // Between two jumps F_N is constant and Phi rises, so the gap is largest
    // at the jumps, just below or at each k (as NormalDistance takes it). By
    // symmetry the gap at k equals the one below M - k; the first of the two
    // is kept, whatever the last bits of rounding say.
    constexpr double Tie = 1e-12;
    double below = 0;
    for (std::size_t k = 0; k < F.size(); ++k) {
        const double x = static_cast<double>(k);
        const double normal = StandardNormalCdf((x - mu) / sigma);
        for (const auto& [value, left] : {std::pair{below, true}, std::pair{F[k], false}}) {
            if (std::abs(value - normal) > figures.gap.distance + Tie)
                figures.gap = {static_cast<int>(k), left, value, normal, std::abs(value - normal)};
        }
        figures.corrected = std::max(figures.corrected, std::abs(F[k] - StandardNormalCdf((x + 0.5 - mu) / sigma)));
        below = F[k];
    }
    const std::size_t mode = (F.size() - 1) / 2;
    figures.peak = {(static_cast<double>(mode) - mu) / sigma,
                    sigma * static_cast<double>(CountRatio(counts[mode], permutations))};
    return figures;
}

std::vector<double> DistributionFunctionValues(const std::vector<BigCount>& counts)
{
    const BigCount permutations = std::accumulate(counts.begin(), counts.end(), BigCount(0));
    std::vector<double> F;
    F.reserve(counts.size());
    BigCount atMost = 0;
    for (const BigCount& count : counts) {
        atMost += count;
        F.push_back(static_cast<double>(CountRatio(atMost, permutations)));
    }
    return F;
}

std::vector<ChartPoint> LimitRelativeFrequencies(const std::vector<BigCount>& counts)
{
    const BigCount permutations = std::accumulate(counts.begin(), counts.end(), BigCount(0));
    std::vector<ChartPoint> bars;
    bars.reserve(counts.size());
    for (std::size_t k = 0; k < counts.size(); ++k)
        bars.push_back({static_cast<double>(k), static_cast<double>(CountRatio(counts[k], permutations))});
    return bars;
}

std::vector<ChartPoint> LimitStandardisedPoints(int N, const std::vector<BigCount>& counts)
{
    const double sigma = InversionDeviation(static_cast<std::uint8_t>(N));
    if (sigma == 0)
        return {};
    const double mu = InversionMean(static_cast<std::uint8_t>(N));
    std::vector<ChartPoint> points = LimitRelativeFrequencies(counts);
    for (ChartPoint& point : points)
        point = {(point.x - mu) / sigma, sigma * point.y};
    return points;
}

std::string LimitChartTitle(const OrderFigures& figures, const BigCount& permutations,
                            const std::string& decimalSeparator)
{
    std::string title = "N = " + DecimalText(figures.N) + ": " + CountText(permutations) + " permutáció, átlag "
                        + FloatText(figures.mean, decimalSeparator) + ", szórás "
                        + FixedText(figures.deviation, 3, decimalSeparator);
    if (figures.deviation == 0)
        return title + "; nincs normális görbe, mert a szórás 0";
    return title + "; legnagyobb eltérés a normálistól: " + FixedText(figures.gap.distance, 4, decimalSeparator)
           + " (folytonossági korrekcióval: " + FixedText(figures.corrected, 4, decimalSeparator) + ")";
}

const OrderFigures& LimitTable::Figures(int N)
{
    ComputeUpTo(N);
    return m_figures[static_cast<std::size_t>(N - 1)];
}

std::vector<BigCount> LimitTable::Distribution(int N)
{
    if (N == Computed())
        return m_lastRow;
    return ExactDistribution(N);
}

void LimitTable::ComputeUpTo(int N)
{
    for (int order = Computed() + 1; order <= N; ++order) {
        m_lastRow = NextExactDistribution(m_lastRow, order);
        m_figures.push_back(FiguresOf(order, m_lastRow));
    }
}
