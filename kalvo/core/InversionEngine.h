#pragma once
// The inversion-number engine: for an order N (1..10) it counts how many of
// the N! permutations of 1..N have exactly k inversions. Orders up to 7 are
// enumerated with an odometer over all N^N digit tuples; orders 8..10 follow
// from the stored distribution of order N-1 by a running-sum recurrence.
// Plain C++ with fixed-size arrays and one program-wide table; not re-entrant.

#include <array>
#include <cstdint>

// Places 1..10 of a permutation or odometer tuple; index 0 is unused so that
// p[i] is place i. A tuple of order n uses places 1..n only.
using TPermutacio = std::array<std::uint8_t, 11>;

// Entry k counts the permutations with exactly k inversions, k = 0..45;
// for order N the entries above N(N-1)/2 are zero.
using TEloszlas = std::array<std::int32_t, 46>;

// One distribution per order; row N is order N (1..10), row 0 is unused.
using TEloszlasok = std::array<TEloszlas, 11>;

// N(N-1)/2, the largest inversion number of order N: the last entry of its
// distribution that can be nonzero (0 for N = 0 and 1, 45 for N = 10).
constexpr int MaxInversions(std::uint8_t N)
{
    return N * (N - 1) / 2;
}
static_assert(MaxInversions(10) + 1 == std::tuple_size_v<TEloszlas>);

// n! for 1 <= n <= 12, recursively; 0 gives 1, and beyond 12 the product
// wraps modulo 2^32.
std::int32_t Factorial(std::uint8_t n);

// Number of pairs of places i < j <= n with p[i] > p[j]; 0 for n <= 1.
std::int32_t InversionCount(const TPermutacio& p, std::uint8_t n);

// One step of the odometer whose digits p[1..n] run from 1 to n (place n
// least significant); (n, ..., n) wraps to (1, ..., 1).
void AdvanceOdometer(TPermutacio& p, std::uint8_t n);

// True when places 1..n hold n different values.
bool AllDistinct(const TPermutacio& p, std::uint8_t n);

// Odometer steps until the tuple is a permutation again: from a permutation,
// the next one in lexicographic order; from the last one, the identity.
void NextPermutation(TPermutacio& p, std::uint8_t n);

// Computes the distribution of order N (1..10) into Dist (all 46 entries) and
// the total inversion number into Total, and stores it as row N of the
// program-wide table. For N >= 8, order N-1 must have been computed since the
// last ClearDistributions(). An N outside 1..10 gives Total 0 and an all-zero
// Dist and leaves the table alone.
void ComputeDistribution(std::int32_t N, std::int32_t& Total, TEloszlas& Dist);

// Sets every entry of the program-wide table to 0.
void ClearDistributions();
