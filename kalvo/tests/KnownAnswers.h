#pragma once
// The known answers of the inversion study, written once for every Kalvo
// test, from outside sources rather than from the engine: the Mahonian
// numbers (OEIS A008302), the total inversion numbers (OEIS A001809) and the
// factorials (OEIS A000142), and from them the texts the windows and files
// must show, worked out in integer arithmetic.

#include "InversionEngine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace known {

// clang-format off
// n! for n = 0..12 (OEIS A000142).
inline constexpr std::array<std::int32_t, 13> Factorials = {
    1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800, 39916800, 479001600};

// The number of inversions of all n! permutations of order n together, for
// n = 0..10 (OEIS A001809: n! n(n-1)/4).
inline constexpr std::array<std::int32_t, 11> InversionTotals = {
    0, 0, 1, 9, 72, 600, 5400, 52920, 564480, 6531840, 81648000};

// Mahonian numbers (OEIS A008302): entry k of row n (n = 1..10) is the number
// of permutations of order n with exactly k inversions, k = 0..n(n-1)/2.
inline const std::array<std::vector<std::int32_t>, 11> MahonianRows = {{
    {},
    {1},
    {1, 1},
    {1, 2, 2, 1},
    {1, 3, 5, 6, 5, 3, 1},
    {1, 4, 9, 15, 20, 22, 20, 15, 9, 4, 1},
    {1, 5, 14, 29, 49, 71, 90, 101, 101, 90, 71, 49, 29, 14, 5, 1},
    {1, 6, 20, 49, 98, 169, 259, 359, 455, 531, 573, 573, 531, 455, 359, 259, 169, 98, 49, 20, 6, 1},
    {1, 7, 27, 76, 174, 343, 602, 961, 1415, 1940, 2493, 3017, 3450, 3736, 3836, 3736, 3450, 3017,
     2493, 1940, 1415, 961, 602, 343, 174, 76, 27, 7, 1},
    {1, 8, 35, 111, 285, 628, 1230, 2191, 3606, 5545, 8031, 11021, 14395, 17957, 21450, 24584, 27073,
     28675, 29228, 28675, 27073, 24584, 21450, 17957, 14395, 11021, 8031, 5545, 3606, 2191, 1230, 628,
     285, 111, 35, 8, 1},
    {1, 9, 44, 155, 440, 1068, 2298, 4489, 8095, 13640, 21670, 32683, 47043, 64889, 86054, 110010,
     135853, 162337, 187959, 211089, 230131, 243694, 250749, 250749, 243694, 230131, 211089, 187959,
     162337, 135853, 110010, 86054, 64889, 47043, 32683, 21670, 13640, 8095, 4489, 2298, 1068, 440,
     155, 44, 9, 1},
}};
// clang-format on

// Row n of MahonianRows as the engine's distribution, 0 above n(n-1)/2.
inline TEloszlas Distribution(int n)
{
    TEloszlas dist{};
    const std::vector<std::int32_t>& row = MahonianRows.at(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < row.size(); ++k)
        dist[k] = row[k];
    return dist;
}

// The average of order n = 1..10 (InversionTotals[n] / n! = n(n-1)/4) as the
// main grid shows it with "," as the decimal separator.
// clang-format off
inline constexpr std::array<const char*, 11> AverageTexts = {
    "", "0", "0,5", "1,5", "3", "5", "7,5", "10,5", "14", "18", "22,5"};
// clang-format on

// The ratio file "Eloszlas.n" as it must read: line k is count k of row n
// divided by n!, rounded to 8 decimals in integer arithmetic (no quotient of
// orders 1..10 lies on a tie), as d.dddddddd with CR LF.
inline std::string RatioFile(int n)
{
    const std::int64_t factorial = Factorials.at(static_cast<std::size_t>(n));
    std::string text;
    for (const std::int32_t count : MahonianRows.at(static_cast<std::size_t>(n))) {
        const std::int64_t scaled = (std::int64_t{count} * 200000000 + factorial) / (2 * factorial);
        const std::string fraction = std::to_string(scaled % 100000000);
        text += std::to_string(scaled / 100000000) + "." + std::string(8 - fraction.size(), '0') + fraction + "\r\n";
    }
    return text;
}

// The count file "Gyakorisag.n" as it must read: the counts of row n in
// decimal, each with CR LF.
inline std::string CountFile(int n)
{
    std::string text;
    for (const std::int32_t count : MahonianRows.at(static_cast<std::size_t>(n)))
        text += std::to_string(count) + "\r\n";
    return text;
}

// Orders past 10, worked out when these tests were written in Python's own
// integers as the product of the polynomials 1 + x + ... + x^(i-1) for
// i = 1..n (the generating function of row n), and with mpmath's ncdf at 40
// digits for the normal distribution function. The counts are decimal texts;
// the distances are the exact ones to 15 digits; the largest gap is the first
// of its mirror pair (k at, M - k just below).
struct LargeOrder {
    int n;
    const char* factorial;   // n!, the sum of the row
    const char* middleCount; // entry floor(M/2), M = n(n-1)/2, the row's largest
    const char* count3;      // entry 3
    const char* count10;     // entry 10
    double distance;         // D_n
    int gapK;                // where F_n reaches it, at k itself
    double gapDistribution;  // F_n(gapK)
    double gapNormal;        // Phi((gapK - mean)/deviation)
    double corrected;        // the continuity-corrected distance
    double peakHeight;       // deviation * entry floor(M/2) / n!
};
// clang-format off
inline const LargeOrder LargeOrders[] = {
    {20, "2432902008176640000", "62119523114983224", "1310", "10947079",
     0.0138083429894305, 90, 0.38660973745316122, 0.37280139446373076, 0.00249419124908156, 0.39349145265693236},
    {40, "815915283247897734345611269596115894272000000000",
     "7533556924222050519816188722787051879023902552", "10620", "6227355889",
     0.00522228926022372, 372, 0.34267059408443393, 0.33744830482421021, 0.00124285455882617, 0.39624201168067221},
    {60, "8320987112741390144276341183223364380754172606361245952449277696409600000000000000",
     "42153507087549810977881082832224396465413902241780292659541992201834906186289546", "35930", "284237684980",
     0.00297760264428467, 850, 0.3306119216920723, 0.32763431904778763, 0.000827824694805184, 0.39714514045650154},
    {100, "93326215443944152681699238856266700490715968264381621468592963895217599993229915608941463976156518286253697920827223758251185210916864000000000000000000000000",
     "221162231799801437337491422676415187183834729960140576944399302421324901266274924973791449425648337816306724828465719503145180465615716643026616888287189208",
     "166550", "38396961708205",
     0.00148377520909967, 2392, 0.312007146310211, 0.31052337110111133, 0.000496247668439817, 0.39786486497263496},
};

// The least-squares slopes and intercepts of log D_n and of the corrected
// log distance against log n over orders from..to, in Python from the same
// distances (natural logarithms).
struct LogLogFit {
    int from;
    int to;
    double distanceSlope;
    double distanceIntercept;
    double correctedSlope;
    double correctedIntercept;
};
inline constexpr LogLogFit LogLogFits[] = {
    {6, 10, -1.3885482407702159, -0.10832628101743902, -1.010301203769818, -2.9763289100546473},
    {31, 60, -1.3902118826870846, -0.12589925635545107, -1.0027428491688333, -2.9912206800355126},
    {51, 100, -1.367104770980848, -0.21917999060965343, -1.0018614722817518, -2.994747996874314},
};
// clang-format on

} // namespace known
