// The chart's figures: mean and deviation against the distributions' own
// moments, the normal distribution function and both distances to the normal
// against numerical integration and the gaps at given points, and the
// title's texts under both separators.
#include "DistributionChart.h"

#include "ChartReference.h"
#include "KnownAnswers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using kalvo_test::PrintTo;
namespace ref = chart_reference;

struct Order {
    std::string name;
    int N;
};

std::vector<Order> Orders(int from)
{
    std::vector<Order> orders;
    for (int N = from; N <= 10; ++N)
        orders.push_back({.name = "N" + std::to_string(N), .N = N});
    return orders;
}

class EveryOrder : public testing::TestWithParam<Order> {
protected:
    std::uint8_t N() const { return static_cast<std::uint8_t>(GetParam().N); }
};

// Orders 2..10, which have a deviation and so a normal approximation.
class OrderWithANormal : public EveryOrder {};

TEST_P(EveryOrder, MeanAndVarianceAreTheDistributionsOwnMoments)
{
    const std::int64_t n = GetParam().N;
    const std::int64_t permutations = known::Factorials.at(static_cast<std::size_t>(n));
    const std::int64_t first = ref::MomentSum(GetParam().N, 1);
    const std::int64_t second = ref::MomentSum(GetParam().N, 2);
    // The closed forms hold exactly: 4 sum(k d) = n(n-1) n! and
    // 72 (n! sum(k^2 d) - sum(k d)^2) = n(n-1)(2n+5) n!^2.
    EXPECT_EQ(4 * first, n * (n - 1) * permutations);
    EXPECT_EQ(72 * (permutations * second - first * first), n * (n - 1) * (2 * n + 5) * permutations * permutations);

    EXPECT_DOUBLE_EQ(InversionMean(N()), ref::Mean(GetParam().N));
    EXPECT_NEAR(InversionDeviation(N()), ref::Deviation(GetParam().N), 1e-12);
    EXPECT_EQ(MaxInversions(N()), static_cast<int>(known::MahonianRows.at(N()).size()) - 1);
}

TEST_P(EveryOrder, BothDistancesToTheNormalAgreeWithTheGapsOfTheDistributionFunctions)
{
    const int n = GetParam().N;
    const std::optional<double> distance = NormalDistance(N(), known::Distribution(n));
    const std::optional<double> corrected = CorrectedNormalDistance(N(), known::Distribution(n));
    if (n == 1) {
        EXPECT_EQ(distance, std::nullopt) << "the deviation of order 1 is 0";
        EXPECT_EQ(corrected, std::nullopt) << "the deviation of order 1 is 0";
        return;
    }
    ASSERT_TRUE(distance.has_value() && corrected.has_value());
    EXPECT_NEAR(*distance, ref::Distance(n), 1e-10);
    EXPECT_NEAR(*corrected, ref::CorrectedDistance(n), 1e-10);
    // The correction brings the normal closer at every order.
    EXPECT_LT(*corrected, *distance);
}

TEST_P(OrderWithANormal, NoPointBetweenTheJumpsLiesFartherFromTheNormalThanTheDistance)
{
    const int n = GetParam().N;
    const double distance = NormalDistance(N(), known::Distribution(n)).value();
    // Every 1/64 of a step from one step below the first jump to one above
    // the last, the jumps themselves left out; the gap changes by at most
    // the density's peak times the grid's step between two points.
    const int last = MaxInversions(N());
    const double step = 1.0 / 64;
    const double slack = step * ref::Density(0) / ref::Deviation(n);
    double nearest = 0;
    for (int i = 1; i < (last + 2) * 64; ++i) {
        const double x = -1 + i * step;
        if (i % 64 == 0)
            continue;
        const double gap = ref::Gap(n, x);
        EXPECT_LE(gap, distance + 1e-12) << "x = " << x;
        nearest = std::max(nearest, gap);
    }
    EXPECT_GE(nearest, distance - slack);
}

TEST_P(EveryOrder, TheTitleGivesTheFiguresWithEitherSeparator)
{
    const int n = GetParam().N;
    for (const std::string separator : {",", "."}) {
        SCOPED_TRACE("separator " + separator);
        std::string mean = known::AverageTexts.at(static_cast<std::size_t>(n));
        if (const auto comma = mean.find(','); comma != std::string::npos)
            mean.replace(comma, 1, separator);
        std::string expected =
            "N = " + std::to_string(n) + ": " + std::to_string(known::Factorials.at(static_cast<std::size_t>(n)))
            + " permutáció, átlag " + mean + ", szórás " + ref::Fixed(ref::Deviation(n), 3, separator);
        expected +=
            n == 1 ? "; nincs normális görbe, mert a szórás 0"
                   : "; legnagyobb eltérés a normálistól: " + ref::Fixed(ref::Distance(n), 4, separator)
                         + " (folytonossági korrekcióval: " + ref::Fixed(ref::CorrectedDistance(n), 4, separator) + ")";
        EXPECT_EQ(ChartTitle(N(), known::Distribution(n), separator), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, EveryOrder, testing::ValuesIn(Orders(1)), kalvo_test::RowName{});
INSTANTIATE_TEST_SUITE_P(Orders, OrderWithANormal, testing::ValuesIn(Orders(2)), kalvo_test::RowName{});

// The two distances: for order 2 the largest gap is Phi(1) - 1/2, where F_2
// jumps to 1/2 at k = 0 (z = -1) and stays there up to k = 1 (z = 1); with
// the correction it is 1 - Phi(2), at k = 1.
TEST(DistributionChart, TheTitlesOfOrdersTwoSevenAndTen)
{
    EXPECT_EQ(ChartTitle(2, known::Distribution(2), ","),
              "N = 2: 2 permutáció, átlag 0,5, szórás 0,500; legnagyobb eltérés a normálistól: 0,3413 "
              "(folytonossági korrekcióval: 0,0228)");
    EXPECT_NEAR(*NormalDistance(2, known::Distribution(2)), 0.841344746068543 - 0.5, 1e-15);
    EXPECT_NEAR(*CorrectedNormalDistance(2, known::Distribution(2)), 1 - 0.977249868051821, 1e-15);
    EXPECT_EQ(ChartTitle(7, known::Distribution(7), ","),
              "N = 7: 5040 permutáció, átlag 10,5, szórás 3,329; legnagyobb eltérés a normálistól: 0,0602 "
              "(folytonossági korrekcióval: 0,0069)");
    EXPECT_EQ(ChartTitle(10, known::Distribution(10), ","),
              "N = 10: 3628800 permutáció, átlag 22,5, szórás 5,590; legnagyobb eltérés a normálistól: 0,0367 "
              "(folytonossági korrekcióval: 0,0050)");
    EXPECT_EQ(ChartTitle(1, known::Distribution(1), "."),
              "N = 1: 1 permutáció, átlag 0, szórás 0.000; nincs normális görbe, mert a szórás 0");
}

TEST(DistributionChart, TheNormalDistributionFunctionMatchesIntegrationIntoBothTails)
{
    for (const double z : {-9.0, -5.0, -2.5, -1.0, -0.25, 0.0, 0.25, 1.0, 2.5, 5.0, 9.0}) {
        SCOPED_TRACE(z);
        // The left tail to its relative precision, where 1 + erf would lose
        // it; on the right Phi is 1 minus a tail.
        const double tail = ref::UpperTail(std::abs(z));
        if (z <= 0)
            EXPECT_NEAR(StandardNormalCdf(z), tail, tail * 1e-8);
        else
            EXPECT_NEAR(StandardNormalCdf(z), 1 - tail, 1e-12);
        EXPECT_NEAR(StandardNormalDensity(z), ref::Density(z), 1e-300 + ref::Density(z) * 1e-15);
    }
}

} // namespace
