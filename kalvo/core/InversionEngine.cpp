// The inversion-number engine: for an order N (1..10) it counts how many of
// the N! permutations of 1..N have exactly k inversions. Orders up to 7 are
// enumerated with an odometer over all N^N digit tuples; orders 8..10 follow
// from the stored distribution of order N-1 by a running-sum recurrence.
// Plain C++ with fixed-size arrays and one program-wide table; not re-entrant.
#include "InversionEngine.h"

#include <algorithm>
#include <cstddef>

namespace {

// Row N holds the distribution of order N once computed; zero at start.
TEloszlasok DistributionTable{};

constexpr std::uint8_t MaxOrder = 10;

// Places 1..10 are the only ones a TPermutacio has; an order beyond that
// would run off the array, so the routines never look further.
std::uint8_t usablePlaces(std::uint8_t n)
{
    return std::min(n, MaxOrder);
}

// The carry step of the odometer at place i, with digits running 1..n.
void CarryStep(TPermutacio& p, std::uint8_t i, std::uint8_t n)
{
    if (p[i] == n) {
        p[i] = 1;
        if (i > 1)
            CarryStep(p, static_cast<std::uint8_t>(i - 1), n);
    } else {
        ++p[i];
    }
}

} // namespace

std::int32_t Factorial(std::uint8_t n)
{
    if (n <= 1)
        return 1;
    // Unsigned product: beyond 12! the value wraps instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n)
                                     * static_cast<std::uint32_t>(Factorial(static_cast<std::uint8_t>(n - 1))));
}

std::int32_t InversionCount(const TPermutacio& p, std::uint8_t n)
{
    n = usablePlaces(n);
    std::int32_t count = 0;
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i + 1; j <= n; ++j)
            if (p[i] > p[j])
                ++count;
    return count;
}

void AdvanceOdometer(TPermutacio& p, std::uint8_t n)
{
    if (n == 0)
        return;
    CarryStep(p, usablePlaces(n), n);
}

bool AllDistinct(const TPermutacio& p, std::uint8_t n)
{
    n = usablePlaces(n);
    // One bit per byte value.
    std::array<std::uint64_t, 4> seen{};
    const auto add = [&seen](std::uint8_t v) { seen[v >> 6] |= std::uint64_t{1} << (v & 63); };
    const auto contains = [&seen](std::uint8_t v) { return (seen[v >> 6] >> (v & 63)) & 1; };
    add(p[1]);
    for (std::size_t i = 2; i <= n; ++i) {
        if (contains(p[i]))
            return false;
        add(p[i]);
    }
    return true;
}

void NextPermutation(TPermutacio& p, std::uint8_t n)
{
    do
        AdvanceOdometer(p, n);
    while (!AllDistinct(p, n));
}

// Computes the distribution of order N (1..10) into Dist (all 46 entries) and
// the total inversion number into Total, and stores it as row N of the
// program-wide table. For N >= 8, order N-1 must have been computed since the
// last ClearDistributions(). An N outside 1..10 gives Total 0 and an all-zero
// Dist and leaves the table alone.
void ComputeDistribution(std::int32_t N, std::int32_t& Total, TEloszlas& Dist)
{
    if (N < 1 || N > MaxOrder) {
        // Outside the orders the engine knows: an empty result, table untouched.
        Dist.fill(0);
        Total = 0;
        return;
    }
    const auto n = static_cast<std::uint8_t>(N);

    if (n <= 7) {
        Dist.fill(0);
        TPermutacio q{};
        for (std::uint8_t i = 1; i <= n; ++i)
            q[i] = i;
        Total = 0;
        const std::int32_t f = Factorial(n);
        // A fixed f turns: the last call wraps round to the identity, so every
        // permutation is counted once, the identity last.
        for (std::int32_t step = 0; step < f; ++step) {
            NextPermutation(q, n);
            const std::int32_t c = InversionCount(q, n);
            Total += c;
            ++Dist[static_cast<std::size_t>(c)];
        }
        DistributionTable[n] = Dist;
        return;
    }

    // d_N(k) = d_N(k-1) + d_(N-1)(k) - d_(N-1)(k-N), built in place in row N.
    // Row N-1 is read up to M, past its own last nonzero entry, so its zero
    // tail matters; row N is written at 0..M only and its tail stays zero.
    TEloszlas& R = DistributionTable[n];
    const TEloszlas& P = DistributionTable[n - 1];
    const auto M = static_cast<std::size_t>(MaxInversions(n));
    R[0] = 1;
    R[1] = N - 1;
    for (std::size_t k = 2; k <= static_cast<std::size_t>(n - 1); ++k)
        R[k] = P[k] + R[k - 1];
    for (std::size_t k = n; k <= M; ++k)
        R[k] = P[k] + R[k - 1] - P[k - n];
    Dist = R;
    Total = 0;
    for (std::size_t k = 0; k <= M; ++k)
        Total += static_cast<std::int32_t>(k) * Dist[k];
}

void ClearDistributions()
{
    for (auto& row : DistributionTable)
        row.fill(0);
}
