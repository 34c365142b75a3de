/*
 * Picks a locale index by its decimal separator and builds a chart's spoken text; the two
 * functions share no state.
 */
#include "ChartText.h"

#include "NumberText.h"

#include <algorithm>
#include <cstdint>

std::optional<std::size_t> FirstWithSeparator(const std::vector<std::string>& candidateSeparators,
                                              const std::string& separator)
{
    // The search stops at the first exact match, so the order of the candidates decides between
    // equal separators.
    const auto match = std::find(candidateSeparators.begin(), candidateSeparators.end(), separator);
    if (match == candidateSeparators.end())
        return std::nullopt;
    return static_cast<std::size_t>(match - candidateSeparators.begin());
}

std::string ChartDescription(const std::string& title, const std::vector<DrawnSeries>& series)
{
    std::string description = title;
    // Each line brings its own leading newline, so an empty series leaves the title alone.
    for (const DrawnSeries& line : series)
        description += "\n" + line.name + ": " + DecimalText(static_cast<std::int64_t>(line.points)) + " pont";
    return description;
}
