#include "InversionEngine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A tuple of order n from its places 1..n; the places above stay 0 unless a
// filler is given.
TPermutacio tuple(std::initializer_list<int> places, std::uint8_t filler = 0)
{
    TPermutacio p{};
    p.fill(filler);
    p[0] = 0;
    std::size_t i = 1;
    for (int v : places)
        p[i++] = static_cast<std::uint8_t>(v);
    return p;
}

std::vector<int> places(const TPermutacio& p, std::uint8_t n)
{
    return std::vector<int>(p.begin() + 1, p.begin() + 1 + n);
}

std::vector<std::int32_t> entries(const TEloszlas& d, std::size_t count)
{
    return std::vector<std::int32_t>(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(count));
}

// Every test starts and ends with an empty program-wide table.
class InversionEngine : public ::testing::Test {
protected:
    void SetUp() override { ClearDistributions(); }
    void TearDown() override { ClearDistributions(); }

    // Orders 1..n in sequence, as the main window computes them.
    static void computeUpTo(std::int32_t n, std::int32_t& total, TEloszlas& dist)
    {
        for (std::int32_t k = 1; k <= n; ++k)
            ComputeDistribution(k, total, dist);
    }
};

struct OrderCase {
    std::int32_t N;
    std::int32_t factorial;
    // Mahonian numbers, OEIS A008302 (row N).
    std::vector<std::int32_t> dist;
    // Total inversions over all permutations, OEIS A001809.
    std::int32_t total;
};

const std::vector<OrderCase> Orders = {
    {1, 1, {1}, 0},
    {2, 2, {1, 1}, 1},
    {3, 6, {1, 2, 2, 1}, 9},
    {4, 24, {1, 3, 5, 6, 5, 3, 1}, 72},
    {5, 120, {1, 4, 9, 15, 20, 22, 20, 15, 9, 4, 1}, 600},
    {6, 720, {1, 5, 14, 29, 49, 71, 90, 101, 101, 90, 71, 49, 29, 14, 5, 1}, 5400},
    {7, 5040, {1, 6, 20, 49, 98, 169, 259, 359, 455, 531, 573, 573, 531, 455, 359, 259, 169, 98,
               49, 20, 6, 1}, 52920},
    {8, 40320, {1, 7, 27, 76, 174, 343, 602, 961, 1415, 1940, 2493, 3017, 3450, 3736, 3836, 3736,
                3450, 3017, 2493, 1940, 1415, 961, 602, 343, 174, 76, 27, 7, 1}, 564480},
    {9, 362880, {1, 8, 35, 111, 285, 628, 1230, 2191, 3606, 5545, 8031, 11021, 14395, 17957, 21450,
                 24584, 27073, 28675, 29228, 28675, 27073, 24584, 21450, 17957, 14395, 11021, 8031,
                 5545, 3606, 2191, 1230, 628, 285, 111, 35, 8, 1}, 6531840},
    {10, 3628800, {1, 9, 44, 155, 440, 1068, 2298, 4489, 8095, 13640, 21670, 32683, 47043, 64889,
                   86054, 110010, 135853, 162337, 187959, 211089, 230131, 243694, 250749, 250749,
                   243694, 230131, 211089, 187959, 162337, 135853, 110010, 86054, 64889, 47043,
                   32683, 21670, 13640, 8095, 4489, 2298, 1068, 440, 155, 44, 9, 1}, 81648000},
};

TEST_F(InversionEngine, OrdersOneToTenInSequenceAfterAClear)
{
    for (const OrderCase& c : Orders) {
        SCOPED_TRACE("order " + std::to_string(c.N));
        const std::size_t M = static_cast<std::size_t>(c.N * (c.N - 1) / 2);
        ASSERT_EQ(c.dist.size(), M + 1) << "table row";

        // Poison the out-parameters: the engine must set all of them.
        std::int32_t total = -7;
        TEloszlas dist;
        dist.fill(-7);
        ComputeDistribution(c.N, total, dist);

        EXPECT_EQ(entries(dist, M + 1), c.dist);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(Factorial(static_cast<std::uint8_t>(c.N)), c.factorial);

        std::int64_t sum = 0;
        for (std::size_t k = 0; k <= M; ++k) {
            sum += dist[k];
            EXPECT_EQ(dist[k], dist[M - k]) << "symmetry at k = " << k;
        }
        EXPECT_EQ(sum, c.factorial);
        for (std::size_t k = M + 1; k < dist.size(); ++k)
            EXPECT_EQ(dist[k], 0) << "entry above M at k = " << k;
        EXPECT_EQ(std::int64_t{total} * 4, std::int64_t{c.factorial} * c.N * (c.N - 1));
    }
}

TEST_F(InversionEngine, RecurrenceOrdersMatchTheirListedValues)
{
    std::int32_t total = 0;
    TEloszlas dist{};
    computeUpTo(8, total, dist);
    EXPECT_EQ(entries(dist, 5), (std::vector<std::int32_t>{1, 7, 27, 76, 174}));
    EXPECT_EQ(dist[14], 3836);
    EXPECT_EQ(dist[28], 1);
    EXPECT_EQ(dist[29], 0);
    EXPECT_EQ(total, 564480);

    ComputeDistribution(9, total, dist);
    EXPECT_EQ(total, 6531840);
    EXPECT_EQ(dist[18], 29228);
    for (std::int32_t v : dist)
        EXPECT_LE(v, 29228);

    ComputeDistribution(10, total, dist);
    EXPECT_EQ(total, 81648000);
    EXPECT_EQ(dist[22], 250749);
    EXPECT_EQ(dist[23], 250749);
    EXPECT_EQ(dist[45], 1);
    std::int64_t sum = 0;
    for (std::int32_t v : dist)
        sum += v;
    EXPECT_EQ(sum, 3628800);
}

TEST_F(InversionEngine, OrderSevenHasItsPeakAtTenAndEleven)
{
    std::int32_t total = 0;
    TEloszlas dist{};
    ComputeDistribution(7, total, dist);
    EXPECT_EQ(total, 52920);
    EXPECT_EQ(dist[10], 573);
    EXPECT_EQ(dist[11], 573);
    std::int32_t sum = 0;
    for (std::size_t k = 0; k <= 21; ++k)
        sum += dist[k];
    EXPECT_EQ(sum, 5040);
}

TEST_F(InversionEngine, RecomputingWithoutAClearGivesTheSameResult)
{
    std::int32_t total = 0;
    TEloszlas dist{};
    std::vector<TEloszlas> first(11);
    std::vector<std::int32_t> firstTotal(11);
    for (std::int32_t k = 1; k <= 10; ++k) {
        ComputeDistribution(k, total, dist);
        first[static_cast<std::size_t>(k)] = dist;
        firstTotal[static_cast<std::size_t>(k)] = total;
    }
    // Again from order 2, as after an activation that did not clear; the
    // recurrence orders then read the rows rewritten in this second pass.
    for (std::int32_t k = 2; k <= 10; ++k) {
        SCOPED_TRACE("order " + std::to_string(k));
        ComputeDistribution(k, total, dist);
        EXPECT_EQ(dist, first[static_cast<std::size_t>(k)]);
        EXPECT_EQ(total, firstTotal[static_cast<std::size_t>(k)]);
    }
    // One recurrence order twice in a row leaves its row as it was, so the
    // next order still comes out right.
    ComputeDistribution(9, total, dist);
    ComputeDistribution(9, total, dist);
    ComputeDistribution(10, total, dist);
    EXPECT_EQ(dist, first[10]);
    EXPECT_EQ(total, 81648000);
}

TEST_F(InversionEngine, OrderSevenNeedsNoStoredRows)
{
    std::int32_t total = 0;
    TEloszlas dist{};
    computeUpTo(10, total, dist);
    ClearDistributions();
    ComputeDistribution(7, total, dist);
    EXPECT_EQ(entries(dist, 22), Orders[6].dist);
    EXPECT_EQ(total, 52920);
}

TEST_F(InversionEngine, ClearEmptiesTheStoredRows)
{
    std::int32_t total = 0;
    TEloszlas dist{};
    computeUpTo(7, total, dist);
    ClearDistributions();
    // Order 8 now reads an empty row 7 and cannot reproduce the true one.
    ComputeDistribution(8, total, dist);
    EXPECT_NE(entries(dist, 29), Orders[7].dist);
    EXPECT_NE(total, 564480);
}

TEST_F(InversionEngine, OrderOne)
{
    std::int32_t total = -1;
    TEloszlas dist;
    dist.fill(9);
    ComputeDistribution(1, total, dist);
    TEloszlas expected{};
    expected[0] = 1;
    EXPECT_EQ(dist, expected);
    EXPECT_EQ(total, 0);

    TPermutacio p = tuple({1}, 77);
    NextPermutation(p, 1);
    EXPECT_EQ(p, tuple({1}, 77));
}

TEST_F(InversionEngine, OrderTwo)
{
    std::int32_t total = -1;
    TEloszlas dist{};
    ComputeDistribution(2, total, dist);
    EXPECT_EQ(entries(dist, 3), (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(total, 1);

    TPermutacio p = tuple({1, 2});
    NextPermutation(p, 2);
    EXPECT_EQ(places(p, 2), (std::vector<int>{2, 1}));
    NextPermutation(p, 2);
    EXPECT_EQ(places(p, 2), (std::vector<int>{1, 2}));
}

TEST_F(InversionEngine, OrderThreePermutationsComeInLexicographicOrder)
{
    const std::vector<std::vector<int>> expected = {
        {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}, {1, 2, 3},
    };
    TPermutacio p = tuple({1, 2, 3});
    for (const auto& e : expected) {
        NextPermutation(p, 3);
        EXPECT_EQ(places(p, 3), e);
    }
}

TEST_F(InversionEngine, OdometerTurnOfOrderThreeTakesTwentySevenSteps)
{
    // From the identity, one full turn visits every 3-tuple once, in
    // lexicographic order, and the tuples with distinct digits are exactly the
    // six permutations NextPermutation yields.
    const auto rank = [](const TPermutacio& p) { return (p[1] - 1) * 9 + (p[2] - 1) * 3 + (p[3] - 1); };
    TPermutacio odometer = tuple({1, 2, 3});
    TPermutacio permutation = odometer;
    std::vector<bool> seen(27, false);
    int steps = 0;
    int permutations = 0;
    do {
        const int before = rank(odometer);
        AdvanceOdometer(odometer, 3);
        ++steps;
        EXPECT_EQ(rank(odometer), (before + 1) % 27) << "step " << steps;
        EXPECT_FALSE(seen[static_cast<std::size_t>(rank(odometer))]);
        seen[static_cast<std::size_t>(rank(odometer))] = true;
        if (AllDistinct(odometer, 3)) {
            ++permutations;
            NextPermutation(permutation, 3);
            EXPECT_EQ(permutation, odometer) << "permutation " << permutations;
        }
    } while (odometer != tuple({1, 2, 3}) && steps < 100);
    EXPECT_EQ(steps, 27);
    EXPECT_EQ(permutations, 6);
}

struct OdometerCase {
    const char* name;
    TPermutacio before;
    std::uint8_t n;
    TPermutacio after;
};

TEST_F(InversionEngine, AdvanceOdometerSteps)
{
    // The places above n hold 9 and must not change.
    const std::vector<OdometerCase> cases = {
        {"last digit up", tuple({1, 1, 1}, 9), 3, tuple({1, 1, 2}, 9)},
        {"all digits at the top wrap", tuple({3, 3, 3}, 9), 3, tuple({1, 1, 1}, 9)},
        {"carry over two places", tuple({1, 3, 3}, 9), 3, tuple({2, 1, 1}, 9)},
        {"carry stops at a lower digit", tuple({2, 1, 3}, 9), 3, tuple({2, 2, 1}, 9)},
        {"order one stays at one", tuple({1}, 9), 1, tuple({1}, 9)},
        {"order ten wraps", tuple({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}), 10,
         tuple({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
        {"order ten carries", tuple({1, 2, 3, 4, 5, 6, 7, 8, 10, 10}), 10,
         tuple({1, 2, 3, 4, 5, 6, 7, 9, 1, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPermutacio p = c.before;
        AdvanceOdometer(p, c.n);
        EXPECT_EQ(p, c.after);
    }
}

struct DistinctCase {
    const char* name;
    TPermutacio p;
    std::uint8_t n;
    bool distinct;
};

TEST_F(InversionEngine, AllDistinctCases)
{
    const std::vector<DistinctCase> cases = {
        {"repeat at place 3", tuple({2, 1, 2}), 3, false},
        {"permutation of three", tuple({3, 1, 2}), 3, true},
        {"order one", tuple({1}), 1, true},
        {"repeat in the first two places", tuple({2, 2, 1}), 3, false},
        {"places above n ignored", tuple({3, 1, 2, 1}), 3, true},
        {"reversed order ten", tuple({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 10, true},
        {"repeat at the far ends", tuple({1, 2, 3, 4, 5, 6, 7, 8, 9, 1}), 10, false},
        {"highest and lowest byte values", tuple({255, 0, 128, 64, 63}), 5, true},
        {"highest byte value twice", tuple({255, 0, 255}), 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllDistinct(c.p, c.n), c.distinct);
    }
}

struct CountCase {
    const char* name;
    TPermutacio p;
    std::uint8_t n;
    std::int32_t inversions;
};

TEST_F(InversionEngine, InversionCountCases)
{
    const std::vector<CountCase> cases = {
        {"order zero", tuple({2, 1}), 0, 0},
        {"order one", tuple({1}), 1, 0},
        {"identity", tuple({1, 2, 3, 4, 5}), 5, 0},
        {"one swap", tuple({2, 1, 3}), 3, 1},
        {"reversed order ten", tuple({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 10, 45},
        {"places above n ignored", tuple({1, 2, 3, 0}), 3, 0},
        {"bytes compare unsigned", tuple({200, 100, 1}), 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InversionCount(c.p, c.n), c.inversions);
    }
}

TEST(Factorial, OneToTwelve)
{
    const std::int32_t expected[] = {1, 2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800,
                                     39916800, 479001600};
    for (std::uint8_t n = 1; n <= 12; ++n)
        EXPECT_EQ(Factorial(n), expected[n - 1]) << "n = " << int{n};
}

} // namespace
