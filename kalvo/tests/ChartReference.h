#pragma once
// The tests' own figures for the chart, worked out another way than the core
// does: the mean and the variance as the moments of the known distributions
// (KnownAnswers.h) rather than from their closed forms, the normal
// distribution function by numerical integration of the density rather than
// through std::erfc, and the distances by evaluating the gap between the two
// distribution functions at given points, each F_n counted afresh, rather
// than in one running sum.

#include "KnownAnswers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>

namespace chart_reference {

// Sum over k of k^power * d(n, k), exactly.
inline std::int64_t MomentSum(int n, int power)
{
    std::int64_t sum = 0;
    std::int64_t k = 0;
    for (const std::int32_t count : known::MahonianRows.at(static_cast<std::size_t>(n))) {
        std::int64_t weight = 1;
        for (int p = 0; p < power; ++p)
            weight *= k;
        sum += weight * count;
        ++k;
    }
    return sum;
}

inline double Permutations(int n)
{
    return known::Factorials.at(static_cast<std::size_t>(n));
}

// sum k d / n! and sum (k - mean)^2 d / n!.
inline double Mean(int n)
{
    return static_cast<double>(MomentSum(n, 1)) / Permutations(n);
}

inline double Deviation(int n)
{
    const double mean = Mean(n);
    double sum = 0;
    double k = 0;
    for (const std::int32_t count : known::MahonianRows.at(static_cast<std::size_t>(n))) {
        sum += (k - mean) * (k - mean) * count;
        k += 1;
    }
    return std::sqrt(sum / Permutations(n));
}

inline double Density(double z)
{
    return std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi);
}

// The upper tail of the standard normal distribution from a >= 0, by
// Simpson's rule over [a, a + 12] (beyond that the density is below 1e-31).
inline double UpperTail(double a)
{
    constexpr int Steps = 6000;
    const double h = 12.0 / Steps;
    double sum = Density(a) + Density(a + 12);
    for (int i = 1; i < Steps; ++i)
        sum += (i % 2 == 1 ? 4 : 2) * Density(a + i * h);
    return sum * h / 3;
}

// Phi(z), from the tail on the side of z, so that both tails keep their
// relative precision.
inline double Cdf(double z)
{
    return z <= 0 ? UpperTail(-z) : 1 - UpperTail(z);
}

// F_n(x): the share of the permutations of order n with at most x
// inversions, counted afresh from the known counts.
inline double DistributionFunction(int n, double x)
{
    std::int64_t atMost = 0;
    int k = 0;
    for (const std::int32_t count : known::MahonianRows.at(static_cast<std::size_t>(n))) {
        if (k <= x)
            atMost += count;
        ++k;
    }
    return static_cast<double>(atMost) / Permutations(n);
}

// |F_n(x) - Phi((x - mean)/deviation)|, for n >= 2.
inline double Gap(int n, double x)
{
    return std::abs(DistributionFunction(n, x) - Cdf((x - Mean(n)) / Deviation(n)));
}

// sup over x of Gap(n, x), for n >= 2. Between two jumps of F_n the gap is
// monotone or has its largest value at an end, so it is taken at every jump
// k and at the largest double below it, where F_n still has its value before
// the jump.
inline double Distance(int n)
{
    double largest = 0;
    const int last = static_cast<int>(known::MahonianRows.at(static_cast<std::size_t>(n)).size()) - 1;
    for (int k = 0; k <= last; ++k) {
        const double jump = k;
        largest = std::max({largest, Gap(n, jump), Gap(n, std::nextafter(jump, -HUGE_VAL))});
    }
    return largest;
}

// max over k of |F_n(k) - Phi((k + 1/2 - mean)/deviation)|, for n >= 2.
inline double CorrectedDistance(int n)
{
    double largest = 0;
    const int last = static_cast<int>(known::MahonianRows.at(static_cast<std::size_t>(n)).size()) - 1;
    for (int k = 0; k <= last; ++k) {
        const double F = DistributionFunction(n, k);
        largest = std::max(largest, std::abs(F - Cdf((k + 0.5 - Mean(n)) / Deviation(n))));
    }
    return largest;
}

// value with `decimals` decimals through an iostream of the classic locale,
// the point then replaced by separator.
inline std::string Fixed(double value, int decimals, const std::string& separator)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << value;
    std::string text = out.str();
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

} // namespace chart_reference
