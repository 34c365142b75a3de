// The two text files written for every order N handed to the distribution
// window: the ratio file "Eloszlas.N" (count / N! with 8 decimals and ".")
// and the count file "Gyakorisag.N" (counts in decimal), one line per
// inversion number k = 0..N(N-1)/2, every line ending in CR LF.
#include "DistributionFiles.h"

#include "NumberText.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Largest inversion number of order N; capped so that an order outside
// 1..10 never reads past the 46 entries.
std::size_t maxInversions(std::uint8_t N)
{
    return std::min<std::size_t>(static_cast<std::size_t>(MaxInversions(N)), std::tuple_size_v<TEloszlas> - 1);
}

} // namespace

std::string RatioFileName(std::uint8_t N)
{
    return "Eloszlas." + DecimalText(N);
}

std::string CountFileName(std::uint8_t N)
{
    return "Gyakorisag." + DecimalText(N);
}

std::string RatioFileText(std::uint8_t N, const TEloszlas& dist)
{
    const double factorial = Factorial(N);
    const std::size_t M = maxInversions(N);
    std::string text;
    text.reserve((M + 1) * 12);
    for (std::size_t k = 0; k <= M; ++k) {
        // Exactly rounded, always with ".", whatever the locale.
        const std::string number = FixedText(dist[k] / factorial, 8, ".");
        // The field is 9 wide, right-aligned; every quotient of a count by N!
        // has the form d.dddddddd, so the width never adds a blank.
        assert(number.size() == 10);
        text += number;
        text += LineEnd;
    }
    return text;
}

std::string CountFileText(std::uint8_t N, const TEloszlas& dist)
{
    const std::size_t M = maxInversions(N);
    std::string text;
    for (std::size_t k = 0; k <= M; ++k) {
        text += DecimalText(dist[k]);
        text += LineEnd;
    }
    return text;
}

// Writes both files of order N into folder through ReplaceFiles, the ratio
// file first: on failure every file is either as it was or complete, and a
// refusal of one file ("Access denied") leaves the other untouched too.
// Throws FileWriteError with the cause ReplaceFiles names.
void WriteDistributionFiles(std::uint8_t N, const TEloszlas& dist, const std::filesystem::path& folder)
{
    const FileReplacement files[] = {
        {folder / RatioFileName(N), RatioFileText(N, dist)},
        {folder / CountFileName(N), CountFileText(N, dist)},
    };
    ReplaceFiles(files);
}

void RemoveDistributionLeftovers(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (std::uint8_t N = 1; N <= 10; ++N) {
        names.push_back(RatioFileName(N));
        names.push_back(CountFileName(N));
    }
    FinishInterruptedRewrites();
    RemoveLeftoverTemporaries(folder, names);
}
