#pragma once

#include <array>
#include <cstdint>

// Places 1..10 of a permutation or odometer tuple; p[i] is place i, and one of order n uses places 1..n only.
using TPermutacio = std::array<std::uint8_t, 11>;

// A distribution (entry k: the permutations with k inversions, zero above N(N-1)/2); one per order N (1..10) in row N.
using TEloszlas = std::array<std::int32_t, 46>;
using TEloszlasok = std::array<TEloszlas, 11>;

// N(N-1)/2, order N's largest inversion number (0 for N = 0, 1).
constexpr int MaxInversions(std::uint8_t N)
{
    return N * (N - 1) / 2;
}
static_assert(MaxInversions(10) + 1 == std::tuple_size_v<TEloszlas>);

// n! for 1 <= n <= 12 (0 gives 1; beyond 12 it wraps modulo 2^32).
std::int32_t Factorial(std::uint8_t n);

// Number of pairs of places i < j <= n with p[i] > p[j]; 0 for n <= 1.
std::int32_t InversionCount(const TPermutacio& p, std::uint8_t n);

// One odometer step over digits p[1..n] in 1..n (place n least significant); (n, ..., n) wraps to (1, ..., 1).
void AdvanceOdometer(TPermutacio& p, std::uint8_t n);

// True when places 1..n hold n different values.
bool AllDistinct(const TPermutacio& p, std::uint8_t n);

// Odometer steps to the next permutation in lexicographic order (after the last: the identity).
void NextPermutation(TPermutacio& p, std::uint8_t n);

// Computes order N's distribution into Dist and inversion total into Total as row N of the program-wide table (N >= 8
// needs order N-1 since the last ClearDistributions, which zeroes it); N outside 1..10 gives zeros, table untouched.
void ComputeDistribution(std::int32_t N, std::int32_t& Total, TEloszlas& Dist);
void ClearDistributions();
