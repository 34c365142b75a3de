#include "InversionEngine.h"

#include "KnownAnswers.h"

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
    // Place 0 belongs to no tuple. It is 0 whatever the filler, so that comparing two whole arrays
    // depends on the real places alone.
    p[0] = 0;
    std::size_t i = 1;
    for (int v : places)
        p[i++] = static_cast<std::uint8_t>(v);
    return p;
}

// Skips the unused place 0 and widens the bytes to int, so that the result compares directly with
// a brace list of numbers.
std::vector<int> places(const TPermutacio& p, std::uint8_t n)
{
    return std::vector<int>(p.begin() + 1, p.begin() + 1 + n);
}

// The first count entries of a distribution; count must not exceed the size of the array, as the
// end iterator is moved without a check.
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
        // Upward order matters: from order 8 on, a row is built from the one stored just before.
        // Each call overwrites total and dist, so the caller ends up with the values of order n
        // alone.
        for (std::int32_t k = 1; k <= n; ++k)
            ComputeDistribution(k, total, dist);
    }
};

TEST_F(InversionEngine, OrdersOneToTenInSequenceAfterAClear)
{
    // The table is cleared only before the loop, so when order N runs, row N - 1 is there from the
    // previous round.
    for (std::int32_t N = 1; N <= 10; ++N) {
        SCOPED_TRACE("order " + std::to_string(N));
        const std::vector<std::int32_t>& row = known::MahonianRows[static_cast<std::size_t>(N)];
        const std::int32_t factorial = known::Factorials[static_cast<std::size_t>(N)];
        // The largest possible number of inversions, reached by the reversed permutation: 45 for
        // order 10. The distribution therefore has M + 1 entries that matter, 0 to M.
        const std::size_t M = static_cast<std::size_t>(N * (N - 1) / 2);
        // An assertion, not an expectation: with a row of the wrong length the comparisons below
        // would blame the engine for a mistake in the table.
        ASSERT_EQ(row.size(), M + 1) << "table row";

        // Poison the out-parameters: the engine must set all of them.
        std::int32_t total = -7;
        TEloszlas dist;
        dist.fill(-7);
        ComputeDistribution(N, total, dist);

        EXPECT_EQ(entries(dist, M + 1), row);
        EXPECT_EQ(total, known::InversionTotals[static_cast<std::size_t>(N)]);
        EXPECT_EQ(Factorial(static_cast<std::uint8_t>(N)), factorial);

        // Each permutation falls under exactly one k, so the entries add up to N!. Reversing a
        // permutation turns k inversions into M - k, which is why the row reads the same from both
        // ends.
        std::int64_t sum = 0;
        for (std::size_t k = 0; k <= M; ++k) {
            sum += dist[k];
            EXPECT_EQ(dist[k], dist[M - k]) << "symmetry at k = " << k;
        }
        EXPECT_EQ(sum, factorial);
        for (std::size_t k = M + 1; k < dist.size(); ++k)
            EXPECT_EQ(dist[k], 0) << "entry above M at k = " << k;
        // The mean number of inversions is N(N - 1) / 4; multiplying by 4 keeps the check in whole
        // numbers. For N = 3 the total is 9, and 9 * 4 = 6 * 3 * 2 = 36.
        EXPECT_EQ(std::int64_t{total} * 4, std::int64_t{factorial} * N * (N - 1));
    }
}

TEST_F(InversionEngine, RecurrenceOrdersMatchTheirListedValues)
{
    std::int32_t total = 0;
    TEloszlas dist{};
    computeUpTo(8, total, dist);
    EXPECT_EQ(entries(dist, 5), (std::vector<std::int32_t>{1, 7, 27, 76, 174}));
    // With M = 28 the row is symmetric about entry 14. Entry 28 counts the reversed permutation
    // alone, and entry 29 is the first one past the row.
    EXPECT_EQ(dist[14], 3836);
    EXPECT_EQ(dist[28], 1);
    EXPECT_EQ(dist[29], 0);
    EXPECT_EQ(total, 564480);

    // Goes on from row 8, which computeUpTo has just left in the table. M is 36, so the single
    // peak stands at 18 and no other entry may exceed it.
    ComputeDistribution(9, total, dist);
    EXPECT_EQ(total, 6531840);
    EXPECT_EQ(dist[18], 29228);
    for (std::int32_t v : dist)
        EXPECT_LE(v, 29228);

    ComputeDistribution(10, total, dist);
    EXPECT_EQ(total, 81648000);
    // M = 45 is odd, so there is no middle entry and the peak is shared by 22 and 23, which add up
    // to 45.
    EXPECT_EQ(dist[22], 250749);
    EXPECT_EQ(dist[23], 250749);
    EXPECT_EQ(dist[45], 1);
    std::int64_t sum = 0;
    for (std::int32_t v : dist)
        sum += v;
    EXPECT_EQ(sum, 3628800);
}

// Order 7 is computed without the orders below it, straight after the clear in SetUp. M is 21, an
// odd number, hence the two equal peaks.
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
    // Eleven slots, so that the order itself is the index; slot 0 stays unused.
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

TEST_F(InversionEngine, ClearEmptiesTheStoredRowsWhichOnlyTheRecurrenceReads)
{
    std::int32_t total = 0;
    TEloszlas dist{};
    computeUpTo(10, total, dist);

    // Order 7 is enumerated: right after a clear it still comes out whole.
    ClearDistributions();
    ComputeDistribution(7, total, dist);
    EXPECT_EQ(entries(dist, 22), known::MahonianRows[7]);
    EXPECT_EQ(total, 52920);

    // Order 8 reads row 7, which a clear empties: it cannot come out right.
    ClearDistributions();
    ComputeDistribution(8, total, dist);
    // Only a difference is expected, not particular wrong values: what the recurrence makes of an
    // empty row is no promise of the engine.
    EXPECT_NE(entries(dist, 29), known::MahonianRows[8]);
    EXPECT_NE(total, 564480);
}

TEST_F(InversionEngine, OrderOneAndTwoRightAfterAClear)
{
    // Poisoned as above, and compared whole: nothing above M may stay.
    std::int32_t total = -1;
    TEloszlas dist;
    dist.fill(9);
    ComputeDistribution(1, total, dist);
    EXPECT_EQ(dist, known::Distribution(1));
    EXPECT_EQ(total, 0);

    ClearDistributions();
    // dist still holds the result of order 1 here. Entry 2 lies just above M = 1 and must be 0.
    ComputeDistribution(2, total, dist);
    EXPECT_EQ(entries(dist, 3), (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(total, 1);
}

// From the identity, NextPermutation visits the permutations of order n in
// lexicographic order and comes back to the identity; the places above n
// hold 77 and must not change.
struct PermutationCycle {
    const char* name;
    std::uint8_t n;
    // The places expected after each call in turn. The starting identity is not listed first, but
    // it closes the list, as the last call wraps round to it.
    std::vector<std::vector<int>> visits;
};

TEST_F(InversionEngine, NextPermutationRunsThroughEveryPermutationInOrder)
{
    // clang-format off
    const PermutationCycle cycles[] = {
        {.name = "order one stays", .n = 1, .visits = {{1}}},
        {.name = "order two swaps", .n = 2, .visits = {{2, 1}, {1, 2}}},
        {.name = "order three", .n = 3,
         .visits = {{1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}, {1, 2, 3}}},
    };
    // clang-format on
    for (const PermutationCycle& c : cycles) {
        SCOPED_TRACE(c.name);
        TPermutacio p{};
        p.fill(77);
        // Overwrites only places 1..n with the identity; the rest, place 0 included, keep the
        // filler 77.
        for (std::uint8_t place = 1; place <= c.n; ++place)
            p[place] = place;
        for (const std::vector<int>& visit : c.visits) {
            NextPermutation(p, c.n);
            EXPECT_EQ(places(p, c.n), visit);
        }
        for (std::size_t place = c.n + 1u; place < p.size(); ++place)
            EXPECT_EQ(p[place], 77) << "place " << place;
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
    // The starting tuple is not marked as seen, so that coming back to it in the last step counts
    // as its first visit.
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
        // The permutation moves only when the odometer stands on distinct digits. From {1, 2, 3}
        // the odometer goes to {1, 3, 1}, which is passed over, then to {1, 3, 2}, where
        // NextPermutation must arrive in a single call.
        if (AllDistinct(odometer, 3)) {
            ++permutations;
            NextPermutation(permutation, 3);
            EXPECT_EQ(permutation, odometer) << "permutation " << permutations;
        }
    } while (odometer != tuple({1, 2, 3}) && steps < 100);
    EXPECT_EQ(steps, 27);
    EXPECT_EQ(permutations, 6);
}

// A tuple of order n and the answer a routine must give for it.
template <typename Answer>
struct TupleCase {
    const char* name;
    TPermutacio p;
    std::uint8_t n;
    Answer answer;
};

// Compares `routine(p, n)` with each case's answer.
template <typename Answer, typename Routine>
void ExpectAnswers(const std::vector<TupleCase<Answer>>& cases, Routine routine)
{
    for (const TupleCase<Answer>& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(routine(c.p, c.n), c.answer);
    }
}

TEST_F(InversionEngine, AdvanceOdometerSteps)
{
    // The answer is the tuple after one step; the places above n hold 9 and
    // must not change.
    // clang-format off
    ExpectAnswers<TPermutacio>({
        {.name = "last digit up", .p = tuple({1, 1, 1}, 9), .n = 3, .answer = tuple({1, 1, 2}, 9)},
        {.name = "all digits at the top wrap", .p = tuple({3, 3, 3}, 9), .n = 3, .answer = tuple({1, 1, 1}, 9)},
        {.name = "carry over two places", .p = tuple({1, 3, 3}, 9), .n = 3, .answer = tuple({2, 1, 1}, 9)},
        {.name = "carry stops at a lower digit", .p = tuple({2, 1, 3}, 9), .n = 3, .answer = tuple({2, 2, 1}, 9)},
        {.name = "order one stays at one", .p = tuple({1}, 9), .n = 1, .answer = tuple({1}, 9)},
        {.name = "order ten wraps", .p = tuple({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}), .n = 10,
            .answer = tuple({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
        {.name = "order ten carries", .p = tuple({1, 2, 3, 4, 5, 6, 7, 8, 10, 10}), .n = 10,
            .answer = tuple({1, 2, 3, 4, 5, 6, 7, 9, 1, 1})},
    }, [](TPermutacio p, std::uint8_t n) {
        AdvanceOdometer(p, n);
        return p;
    });
    // clang-format on
}

TEST_F(InversionEngine, AllDistinctCases)
{
    // clang-format off
    ExpectAnswers<bool>({
        {.name = "repeat at place 3", .p = tuple({2, 1, 2}), .n = 3, .answer = false},
        {.name = "permutation of three", .p = tuple({3, 1, 2}), .n = 3, .answer = true},
        {.name = "order one", .p = tuple({1}), .n = 1, .answer = true},
        {.name = "repeat in the first two places", .p = tuple({2, 2, 1}), .n = 3, .answer = false},
        {.name = "places above n ignored", .p = tuple({3, 1, 2, 1}), .n = 3, .answer = true},
        {.name = "reversed order ten", .p = tuple({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), .n = 10, .answer = true},
        {.name = "repeat at the far ends", .p = tuple({1, 2, 3, 4, 5, 6, 7, 8, 9, 1}), .n = 10, .answer = false},
        {.name = "highest and lowest byte values", .p = tuple({255, 0, 128, 64, 63}), .n = 5, .answer = true},
        {.name = "highest byte value twice", .p = tuple({255, 0, 255}), .n = 3, .answer = false},
    }, &AllDistinct);
    // clang-format on
}

TEST_F(InversionEngine, InversionCountCases)
{
    // clang-format off
    ExpectAnswers<std::int32_t>({
        {.name = "order zero", .p = tuple({2, 1}), .n = 0, .answer = 0},
        {.name = "order one", .p = tuple({1}), .n = 1, .answer = 0},
        {.name = "identity", .p = tuple({1, 2, 3, 4, 5}), .n = 5, .answer = 0},
        {.name = "one swap", .p = tuple({2, 1, 3}), .n = 3, .answer = 1},
        {.name = "reversed order ten", .p = tuple({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), .n = 10, .answer = 45},
        {.name = "places above n ignored", .p = tuple({1, 2, 3, 0}), .n = 3, .answer = 0},
        {.name = "bytes compare unsigned", .p = tuple({200, 100, 1}), .n = 3, .answer = 3},
    }, &InversionCount);
    // clang-format on
}

TEST(Factorial, OneToTwelve)
{
    // 12! = 479001600 is the last factorial that fits into 32 signed bits, so the range stops
    // there. int{n} makes the message show a number, since a std::uint8_t is streamed as a
    // character.
    for (std::uint8_t n = 1; n <= 12; ++n)
        EXPECT_EQ(Factorial(n), known::Factorials[n]) << "n = " << int{n};
}

} // namespace
