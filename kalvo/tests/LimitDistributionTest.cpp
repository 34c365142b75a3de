// The exact distributions past order 10: orders 1..10 against the known
// Mahonian rows and the chart's own figures, orders 20, 40, 60 and 100
// against Python's product of polynomials and mpmath's distances
// (KnownAnswers.h), every row against its closed-form moments in exact
// integers, and the ratio of two counts at any size.
#include "LimitDistribution.h"

#include "ChartReference.h"
#include "KnownAnswers.h"
#include "NumberText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace known {
// Compares exact inversion counts, and the figures derived from them, with answers reached by
// other routes. The row tests take a whole row from ExactDistribution, and most of the figure
// tests hand such a row to FiguresOf, so a fault in the rows shows in both. Orders up to 10 are
// held against the chart's own functions on TEloszlas, four larger ones against decimal texts that
// no built-in integer could hold in full. The tests share no state, and the table of orders is
// local to its test. The printer stands in the namespace of its type because GoogleTest finds it
// by argument-dependent lookup.
void PrintTo(const LargeOrder& order, std::ostream* out)
{
    *out << "N = " << order.n;
}
} // namespace known

namespace {

using kalvo_test::PrintTo;
namespace ref = chart_reference;

// A suffix of a GoogleTest name may hold only letters, digits and underscores and must be unique
// in its suite; order 20 becomes "N20".
std::string Named(int N)
{
    return "N" + std::to_string(N);
}

class SmallOrder : public testing::TestWithParam<int> {};

TEST_P(SmallOrder, IsTheKnownMahonianRow)
{
    const int N = GetParam();
    const std::vector<BigCount> row = ExactDistribution(N);
    const std::vector<std::int32_t>& known = known::MahonianRows.at(static_cast<std::size_t>(N));
    // Fatal, because the loop below indexes both rows with the same k. Order 4, for example, has
    // 4*3/2 + 1 = 7 entries.
    ASSERT_EQ(row.size(), known.size());
    for (std::size_t k = 0; k < row.size(); ++k)
        EXPECT_EQ(row[k], known[k]) << "k = " << k;
    EXPECT_EQ(ExactFactorial(N), known::Factorials.at(static_cast<std::size_t>(N)));
}

TEST_P(SmallOrder, GivesWhatTheChartShowsToday)
{
    const int N = GetParam();
    const auto order = static_cast<std::uint8_t>(N);
    // Distribution returns by value; binding the temporary to a const reference keeps it alive to
    // the end of the test.
    const TEloszlas& dist = known::Distribution(N);
    const std::vector<BigCount> row = ExactDistribution(N);
    const OrderFigures figures = FiguresOf(N, row);
    // Mean and deviation must agree to the last bit, the two distances below only within 1e-12.
    EXPECT_EQ(figures.mean, InversionMean(order));
    EXPECT_EQ(figures.deviation, InversionDeviation(order));
    // Where the chart has no distance it counts as 0, which is also what FiguresOf reports for
    // order 1.
    EXPECT_NEAR(figures.gap.distance, NormalDistance(order, dist).value_or(0), 1e-12);
    EXPECT_NEAR(figures.corrected, CorrectedNormalDistance(order, dist).value_or(0), 1e-12);
    for (const std::string separator : {",", "."})
        EXPECT_EQ(LimitChartTitle(figures, ExactFactorial(N), separator), ChartTitle(order, dist, separator));
    const std::vector<ChartPoint> bars = LimitRelativeFrequencies(row);
    const std::vector<ChartPoint> todaysBars = RelativeFrequencies(order, dist);
    ASSERT_EQ(bars.size(), todaysBars.size());
    for (std::size_t k = 0; k < bars.size(); ++k) {
        EXPECT_EQ(bars[k].x, todaysBars[k].x);
        EXPECT_NEAR(bars[k].y, todaysBars[k].y, 1e-15);
    }
    const std::vector<ChartPoint> standardised = LimitStandardisedPoints(N, row);
    const std::vector<ChartPoint> todaysStandardised = StandardisedPoints(order, dist);
    ASSERT_EQ(standardised.size(), todaysStandardised.size());
    for (std::size_t k = 0; k < standardised.size(); ++k) {
        EXPECT_NEAR(standardised[k].x, todaysStandardised[k].x, 1e-12);
        EXPECT_NEAR(standardised[k].y, todaysStandardised[k].y, 1e-12);
    }
}

// Range leaves out its end, so this runs orders 1 to 10, the filled rows of MahonianRows.
INSTANTIATE_TEST_SUITE_P(Orders, SmallOrder, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) { return Named(info.param); });

// Bears the same name as the struct it is parameterised by, so the struct needs its known::
// qualifier in this namespace.
class LargeOrder : public testing::TestWithParam<known::LargeOrder> {};

TEST_P(LargeOrder, IsThePythonProductOfPolynomials)
{
    const known::LargeOrder& order = GetParam();
    const std::vector<BigCount> row = ExactDistribution(order.n);
    // The largest possible number of inversions, M: for order 20 it is 20*19/2 = 190, so the row
    // has 191 entries and its middle one is entry 95.
    const std::size_t last = static_cast<std::size_t>(order.n) * (order.n - 1) / 2;
    ASSERT_EQ(row.size(), last + 1);
    BigCount sum = 0;
    for (const BigCount& count : row)
        sum += count;
    // The sum takes in the whole row, so it also catches a wrong count at an entry that is not
    // compared singly below.
    EXPECT_EQ(sum, BigCount(order.factorial));
    EXPECT_EQ(ExactFactorial(order.n), BigCount(order.factorial));
    EXPECT_EQ(row[last / 2], BigCount(order.middleCount));
    EXPECT_EQ(row[3], BigCount(order.count3));
    EXPECT_EQ(row[10], BigCount(order.count10));
    EXPECT_EQ(row[0], 1);
    // A permutation with exactly one inversion is the sorted order with one pair of neighbours
    // swapped, and there are n - 1 such pairs.
    EXPECT_EQ(row[1], order.n - 1);
    // Reversing a permutation turns k inversions into M - k, hence the symmetry. The check is
    // fatal so that a bad row of order 100 stops at its first mismatch instead of reporting
    // thousands.
    for (std::size_t k = 0; k <= last; ++k)
        ASSERT_EQ(row[k], row[last - k]) << "not symmetric at k = " << k;
}

TEST_P(LargeOrder, HasMpmathsDistances)
{
    const known::LargeOrder& order = GetParam();
    const OrderFigures figures = FiguresOf(order.n, ExactDistribution(order.n));
    EXPECT_NEAR(figures.gap.distance, order.distance, 1e-12);
    EXPECT_NEAR(figures.corrected, order.corrected, 1e-12);
    EXPECT_EQ(FixedText(figures.gap.distance, 4, "."), ref::Fixed(order.distance, 4, "."));
    EXPECT_EQ(FixedText(figures.corrected, 4, "."), ref::Fixed(order.corrected, 4, "."));
    // The same gap occurs twice, at k and just below M - k; for order 20 that is at 90 and just
    // below 100. The two can differ only by rounding, and the first must win.
    EXPECT_EQ(figures.gap.k, order.gapK);
    EXPECT_FALSE(figures.gap.below);
    EXPECT_NEAR(figures.gap.distributionValue, order.gapDistribution, 1e-14);
    EXPECT_NEAR(figures.gap.normalValue, order.gapNormal, 1e-14);
    EXPECT_NEAR(figures.peak.y, order.peakHeight, 1e-14);
    // All four orders have an even M, so the middle entry sits on the mean: 95 for order 20. Order
    // 10 has M = 45 and two equal peaks, 22 and 23, on either side of 22.5, so this check would
    // not suit it.
    EXPECT_EQ(figures.peak.x, 0) << "the mode of an even M is the mean";
}

TEST_P(LargeOrder, TitleWritesNFactorialInFull)
{
    const known::LargeOrder& order = GetParam();
    const OrderFigures figures = FiguresOf(order.n, ExactDistribution(order.n));
    const std::string title = LimitChartTitle(figures, ExactFactorial(order.n), ",");
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(title.rfind("N = " + std::to_string(order.n) + ": " + order.factorial + " permutáció, átlag ", 0), 0u)
        << title;
    EXPECT_NE(title.find("legnagyobb eltérés a normálistól: " + ref::Fixed(order.distance, 4, ",")), std::string::npos)
        << title;
}

INSTANTIATE_TEST_SUITE_P(Orders, LargeOrder, testing::ValuesIn(known::LargeOrders),
                         [](const testing::TestParamInfo<known::LargeOrder>& info) { return Named(info.param.n); });

TEST(ExactDistribution, EveryRowHasTheClosedFormMomentsExactly)
{
    // 4 sum(k d) = N(N-1) N! and 72 (N! sum(k^2 d) - sum(k d)^2) =
    // N(N-1)(2N+5) N!^2, in exact integers, for every order up to the last.
    std::vector<BigCount> row;
    for (int N = 1; N <= LargestLimitOrder; ++N) {
        // The row is carried from one order to the next: each call needs the row of order N - 1,
        // and order 1 starts from the empty vector. The orders must therefore run upwards without
        // a gap.
        row = NextExactDistribution(row, N);
        BigCount count = 0;
        BigCount first = 0;
        BigCount second = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            count += row[k];
            first += row[k] * k;
            second += row[k] * k * k;
        }
        const BigCount factorial = ExactFactorial(N);
        ASSERT_EQ(count, factorial) << N;
        ASSERT_EQ(4 * first, factorial * (N * (N - 1))) << N;
        // Multiplying through by 72 and N! leaves no division to round. For N = 3 the sums are 6,
        // 9 and 19: 72 * (6*19 - 9*9) = 2376, and 6*6 * (3*2*11) = 2376.
        ASSERT_EQ(72 * (count * second - first * first), factorial * factorial * (N * (N - 1) * (2 * N + 5))) << N;
    }
}

TEST(CountRatio, IsExactWhereDoublesAreAndNeverOverflows)
{
    EXPECT_EQ(CountRatio(0, 7), 0);
    EXPECT_EQ(CountRatio(5, 5), 1);
    EXPECT_EQ(CountRatio(1, 4), 0.25);
    EXPECT_EQ(CountRatio(3, 1), 3);
    const BigCount big = ExactFactorial(100);
    EXPECT_EQ(CountRatio(big, big), 1);
    // A third has no finite binary form. Doubles near it lie about 5.6e-17 apart, so the tolerance
    // allows a single step.
    EXPECT_NEAR(static_cast<double>(CountRatio(big, 3 * big)), 1.0 / 3, 1e-16);
    // 100! is about 9.33e157.
    EXPECT_NEAR(static_cast<double>(CountRatio(1, big)) * 9.3326215443944153e157, 1, 1e-15);
    // Both far beyond every floating-point type's range.
    const BigCount huge = boost::multiprecision::pow(BigCount(10), 6000);
    // Converting the two counts to floating point before dividing would give infinity over
    // infinity, which is not a number.
    EXPECT_NEAR(static_cast<double>(CountRatio(huge, 10 * huge)), 0.1, 1e-16);
    EXPECT_NEAR(static_cast<double>(CountRatio(7 * huge, huge)), 7, 1e-15);
}

TEST(LimitTable, ComputesEachOrderOnceAndOnlyWhenAsked)
{
    LimitTable table;
    EXPECT_EQ(table.Computed(), 0);
    // Held as a copy from before the table's later calls, and compared at the end with figures
    // worked out without the table.
    const OrderFigures twenty = table.Figures(20);
    EXPECT_EQ(table.Computed(), 20);
    EXPECT_EQ(twenty.N, 20);
    EXPECT_EQ(table.Figures(7).N, 7);
    EXPECT_EQ(table.Computed(), 20) << "a smaller order is already there";
    EXPECT_EQ(table.Distribution(20), ExactDistribution(20));
    EXPECT_EQ(table.Distribution(9), ExactDistribution(9));
    const OrderFigures fresh = FiguresOf(20, ExactDistribution(20));
    // Equality without tolerance: going through the table must give the very same values as a
    // direct computation.
    EXPECT_EQ(twenty.gap.distance, fresh.gap.distance);
    EXPECT_EQ(twenty.corrected, fresh.corrected);
    EXPECT_EQ(table.Figures(LargestLimitOrder).N, LargestLimitOrder);
}

TEST(FiguresOf, OrderOneHasNoNormalAndNoDistance)
{
    const OrderFigures one = FiguresOf(1, ExactDistribution(1));
    // The single permutation has no inversions, so the variance 1*0*7/72 is 0. Standardising would
    // divide by zero; the distances must come out as 0, not as NaN.
    EXPECT_EQ(one.deviation, 0);
    EXPECT_EQ(one.gap.distance, 0);
    EXPECT_EQ(one.corrected, 0);
    EXPECT_EQ(LimitChartTitle(one, 1, ","), ChartTitle(1, known::Distribution(1), ","));
}

} // namespace
