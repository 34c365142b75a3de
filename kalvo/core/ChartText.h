#pragma once
// What the chart writes besides its figures: the locale of its numbers and a screen reader's text.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The index of the first of candidateSeparators (the user's locale's, C's, then the others') that
// is `separator`; nothing when none is.
std::optional<std::size_t> FirstWithSeparator(const std::vector<std::string>& candidateSeparators,
                                              const std::string& separator);

// A series drawn: its name and its number of points.
struct DrawnSeries {
    std::string name;
    std::size_t points = 0;
};
// A chart's title, then one line per series ("Relatív gyakoriság: 46 pont").
std::string ChartDescription(const std::string& title, const std::vector<DrawnSeries>& series);
