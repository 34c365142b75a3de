// The views of the limit theorem: one order's distribution function as steps
// against the normal one with its largest gap, worked out by hand for order
// 3, and the log-log slopes of the distances against Python's least squares
// over mpmath's distances (KnownAnswers.h).
#include "LimitViews.h"

#include "KnownAnswers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace known {

// A fit prints as the orders it spans.
void PrintTo(const LogLogFit& fit, std::ostream* out)
{
    *out << fit.from << ".." << fit.to;
}

} // namespace known

namespace {

// The x values are whole inversion counts and must match exactly. A size mismatch ends only this
// helper, not the test that called it, which carries on with its next check.
void ExpectPoints(const std::vector<ChartPoint>& actual, const std::vector<ChartPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].x, expected[i].x) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-15) << "point " << i;
    }
}

// Phi through the error function, as a reference written from its definition.
double Phi(double z)
{
    // erf integrates e^(-t^2), while the normal density has e^(-t^2/2), hence the division by the
    // root of 2. At z = 0 the result is 0.5.
    return 0.5 * (1 + std::erf(z / std::numbers::sqrt2));
}

TEST(DistributionFunctionOf, OrderThreeStepsThroughSixthsAndGapsMostAtOne)
{
    // Order 3: counts 1, 2, 2, 1 of 6; mean 3/2, variance 3*2*11/72 = 11/12.
    const DistributionFunctionView view = DistributionFunctionOf(3, ExactDistribution(3), 5);
    // Each k gives two points, the foot and the top of its jump, and a flat piece is added at -1
    // and at M + 1 = 4, so order 3 has 2*4 + 2 = 10 points. The running sums of the counts are 1,
    // 3, 5 and 6 sixths.
    ExpectPoints(view.steps, {{-1, 0},
                              {0, 0},
                              {0, 1.0 / 6},
                              {1, 1.0 / 6},
                              {1, 3.0 / 6},
                              {2, 3.0 / 6},
                              {2, 5.0 / 6},
                              {3, 5.0 / 6},
                              {3, 1},
                              {4, 1}});
    const double sigma = std::sqrt(11.0 / 12);
    ASSERT_EQ(view.normalAtSteps.size(), view.steps.size());
    // The normal values run parallel to the steps, so the foot and the top of a jump share one
    // normal value and a gap can be read off at a single index.
    for (std::size_t i = 0; i < view.steps.size(); ++i) {
        EXPECT_EQ(view.normalAtSteps[i].x, view.steps[i].x);
        EXPECT_NEAR(view.normalAtSteps[i].y, Phi((view.steps[i].x - 1.5) / sigma), 1e-15);
    }
    ASSERT_EQ(view.normalCurve.size(), 5u);
    EXPECT_EQ(view.normalCurve.front().x, -1);
    EXPECT_EQ(view.normalCurve.back().x, 4);
    // Evenly spaced, five points from -1 to 4 lie 1.25 apart, so index 2 falls on the mean 1.5.
    EXPECT_NEAR(view.normalCurve[2].y, Phi((1.5 - 1.5) / sigma), 1e-15);
    // At k = 1 F_3 is 1/2 and Phi((1 - 3/2)/sigma) about 0.3008: the largest
    // gap, 0.1992 (its mirror, just below k = 2, is as large and comes later).
    EXPECT_EQ(view.gap.k, 1);
    EXPECT_FALSE(view.gap.below);
    EXPECT_NEAR(view.gap.distributionValue, 0.5, 1e-15);
    EXPECT_NEAR(view.gap.normalValue, Phi(-0.5 / sigma), 1e-15);
    EXPECT_NEAR(view.gap.distance, 0.199245932779705, 1e-14);
}

TEST(DistributionFunctionOf, OrderOneHasStepsOnly)
{
    const DistributionFunctionView view = DistributionFunctionOf(1, ExactDistribution(1));
    ExpectPoints(view.steps, {{-1, 0}, {0, 0}, {0, 1}, {1, 1}});
    // With a deviation of 0 there is no normal distribution to draw, so both normal lists stay
    // empty, and normalAtSteps does not match the steps in length here.
    EXPECT_TRUE(view.normalAtSteps.empty());
    EXPECT_TRUE(view.normalCurve.empty());
    EXPECT_EQ(view.gap.distance, 0);
}

TEST(DistributionFunctionOf, TheMarkedGapLiesOnTheDrawnLines)
{
    // The orders cover both parities of M: 1 and 45 are odd, 666 and 1770 even.
    for (const int N : {2, 10, 37, 60}) {
        const DistributionFunctionView view = DistributionFunctionOf(N, ExactDistribution(N));
        // The step point at the gap: (k, F below k) or (k, F at k).
        const std::size_t i = 1 + 2 * static_cast<std::size_t>(view.gap.k) + (view.gap.below ? 0 : 1);
        // For order 3 the gap is at k = 1 and not below, so i = 1 + 2 + 1 = 4, the point (1, 3/6).
        // Equality is exact because the marker must sit on the drawn corner.
        EXPECT_EQ(view.steps.at(i).x, view.gap.k) << N;
        EXPECT_EQ(view.steps.at(i).y, view.gap.distributionValue) << N;
        EXPECT_EQ(view.normalAtSteps.at(i).y, view.gap.normalValue) << N;
        // Between two jumps the steps are flat while the normal function rises, so the largest gap
        // lies at the foot or the top of a jump, and looking at the step points is enough.
        double largest = 0;
        for (std::size_t j = 0; j < view.steps.size(); ++j)
            largest = std::max(largest, std::abs(view.steps[j].y - view.normalAtSteps[j].y));
        EXPECT_NEAR(view.gap.distance, largest, 1e-12) << N;
    }
}

TEST(FitLogLog, FindsAnExactPowerLawAndNeedsTwoPoints)
{
    std::vector<ConvergencePoint> points;
    for (int N = 2; N <= 30; ++N)
        points.push_back({.N = N, .distance = 3 * std::pow(N, -1.5), .corrected = 0.5 / N});
    // The last argument chooses the series: false fits distance, true fits corrected. In
    // logarithms 3 * N^-1.5 is a straight line with slope -1.5 and intercept log 3.
    const std::optional<LogLogLine> plain = FitLogLog(points, 10, 30, false);
    ASSERT_TRUE(plain.has_value());
    EXPECT_NEAR(plain->slope, -1.5, 1e-12);
    EXPECT_NEAR(plain->intercept, std::log(3.0), 1e-12);
    // At takes an order, not its logarithm: 3 * 16^-1.5 = 3/64.
    EXPECT_NEAR(plain->At(16), 3.0 / 64, 1e-14);
    EXPECT_EQ(plain->from, 10);
    EXPECT_EQ(plain->to, 30);
    EXPECT_NEAR(FitLogLog(points, 2, 30, true)->slope, -1, 1e-12);
    // Both bounds are inclusive, so 30..30 holds one point, while 40..50 below holds none.
    EXPECT_FALSE(FitLogLog(points, 30, 30, false).has_value()) << "one point has no slope";
    EXPECT_FALSE(FitLogLog(points, 40, 50, false).has_value());
    // Index 20 is order 22, since the points start at order 2; it lies inside the fitted range,
    // where an infinite logarithm would spoil the sums.
    points[20].distance = 0;
    EXPECT_NEAR(FitLogLog(points, 2, 30, false)->slope, -1.5, 1e-12) << "a zero has no logarithm and is left out";
}

class Convergence : public testing::TestWithParam<known::LogLogFit> {};

TEST_P(Convergence, SlopesAreThoseOfPythonsLeastSquares)
{
    const known::LogLogFit& fit = GetParam();
    LimitTable table;
    const ConvergenceView view = ConvergenceOf(table, fit.to);
    // The points run from order 2 to fit.to, one for each order. Order 1 is left out, having no
    // normal distribution to be compared with.
    ASSERT_EQ(view.points.size(), static_cast<std::size_t>(fit.to - 1));
    EXPECT_EQ(view.points.front().N, 2);
    EXPECT_EQ(view.points.back().N, fit.to);
    // Fatal, because the checks below dereference both lines.
    ASSERT_TRUE(view.distanceLine && view.correctedLine);
    // The fit starts at to/2 + 1: order 6 for 10, 31 for 60 and 51 for 100.
    EXPECT_EQ(view.distanceLine->from, fit.from) << "the upper half of the orders";
    EXPECT_EQ(view.distanceLine->to, fit.to);
    EXPECT_NEAR(view.distanceLine->slope, fit.distanceSlope, 1e-9);
    EXPECT_NEAR(view.distanceLine->intercept, fit.distanceIntercept, 1e-9);
    EXPECT_NEAR(view.correctedLine->slope, fit.correctedSlope, 1e-9);
    EXPECT_NEAR(view.correctedLine->intercept, fit.correctedIntercept, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(UpperHalves, Convergence, testing::ValuesIn(known::LogLogFits),
                         [](const testing::TestParamInfo<known::LogLogFit>& info) {
                             // The last order alone makes a unique name, because the three fits
                             // end at 10, 60 and 100.
                             return "Up" + std::to_string(info.param.to);
                         });

TEST(ConvergenceOf, TwoOrdersGiveNoSlope)
{
    LimitTable table;
    const ConvergenceView two = ConvergenceOf(table, 2);
    ASSERT_EQ(two.points.size(), 1u);
    // Order 2 has mean and deviation 1/2, so at k = 0 the gap is 1/2 - Phi(-1) = 0.3413. Shifted
    // by half a step the normal function meets 1/2 exactly there, and what remains is Phi(-2) =
    // 0.0228 at the ends.
    EXPECT_NEAR(two.points[0].distance, 0.341344746068543, 1e-14);
    EXPECT_NEAR(two.points[0].corrected, 0.0227501319481792, 1e-14);
    EXPECT_FALSE(two.distanceLine.has_value());
    // Up to order 3 the upper half is 2..3, just the two points that a slope needs.
    EXPECT_TRUE(ConvergenceOf(table, 3).distanceLine.has_value());
}

} // namespace
