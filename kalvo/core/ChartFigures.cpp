#include "ChartFigures.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double LargestY(const std::vector<ChartPoint>& points)
{
    double largest = 0;
    for (const ChartPoint& point : points)
        largest = std::max(largest, point.y);
    return largest;
}

double TickStep(double span)
{
    for (const double step : {1.0, 2.0, 5.0}) {
        if (span / step <= 12)
            return step;
    }
    return 10.0;
}

double WideTickStep(double span)
{
    double power = 1;
    while (span / (10 * power) > 12)
        power *= 10;
    for (const double step : {1.0, 2.0, 5.0}) {
        if (span / (step * power) <= 12)
            return step * power;
    }
    return 10 * power;
}

AxisScale FineYAxisScale(double largest)
{
    if (!(largest > 0))
        return {.top = 0, .step = 0.01};
    const double reach = largest * 1.05;
    // The step of ten units of the decade below reach, then the finest above it that keeps to ten.
    double power = std::pow(10.0, std::floor(std::log10(reach)) - 1);
    for (;; power *= 10) {
        for (const double step : {power, 2 * power, 5 * power}) {
            if (std::ceil(reach / step - 1e-9) <= 10)
                return {.top = std::ceil(reach / step - 1e-9) * step, .step = step};
        }
    }
}

int StepDecimals(double step)
{
    int decimals = 0;
    while (decimals < 12 && std::abs(step - std::round(step)) > 1e-9 * std::max(1.0, step)) {
        step *= 10;
        ++decimals;
    }
    return decimals;
}

AxisScale YAxisScale(double largest)
{
    // Labels that do not fit their height are cut to "...": at most ten steps.
    const double reach = largest * 1.05;
    double step = 0.2;
    for (const double candidate : {0.01, 0.02, 0.05, 0.1}) {
        if (std::ceil(reach / candidate) <= 10) {
            step = candidate;
            break;
        }
    }
    return {.top = std::ceil(reach / step) * step, .step = step};
}

bool StepBeforeRange(double from, double to, double step, double newFrom, double newTo, double newStep)
{
    // Going from order 1 to 10 the other way would lay out 46 labels first.
    const double labelsStepFirst = (to - from) / newStep;
    const double labelsRangeFirst = (newTo - newFrom) / step;
    return labelsStepFirst <= labelsRangeFirst;
}

double StandardisedAxisEnd(double reach)
{
    return std::ceil(std::max(reach, 1.0) * 2 + 0.2) / 2;
}

namespace {

// matplotlib's viridis at t = 0, 0.1, ..., 1 (from dark purple to yellow);
// between two of them a colour is mixed linearly.
constexpr Rgb Viridis[] = {
    {68, 1, 84},    {72, 36, 117},  {65, 68, 135},  {53, 95, 141},  {42, 120, 142}, {33, 145, 140},
    {34, 168, 132}, {68, 191, 112}, {122, 209, 81}, {189, 223, 38}, {253, 231, 37},
};

Rgb ViridisAt(double t)
{
    const double place = std::clamp(t, 0.0, 1.0) * 10;
    const auto below = static_cast<std::size_t>(std::min(place, 9.0));
    const double part = place - static_cast<double>(below);
    const auto mix = [part](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * part));
    };
    const Rgb& a = Viridis[below];
    const Rgb& b = Viridis[below + 1];
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

} // namespace

Rgb OrderColour(int N, bool darkBackground)
{
    // From order 2 (lightest) to order 10 (darkest), over the part of the
    // map that stands out from the background.
    const double step = (N - 2) / 8.0;
    return darkBackground ? ViridisAt(1.0 - 0.4 * step) : ViridisAt(0.5 - 0.5 * step);
}

Rgb DensityColour(bool darkBackground)
{
    return darkBackground ? Rgb{0xFF, 0x8C, 0x8C} : Rgb{0xC0, 0x20, 0x20};
}

std::optional<std::size_t> FirstWithSeparator(const std::vector<std::string>& candidateSeparators,
                                              const std::string& separator)
{
    const auto match = std::find(candidateSeparators.begin(), candidateSeparators.end(), separator);
    if (match == candidateSeparators.end())
        return std::nullopt;
    return static_cast<std::size_t>(match - candidateSeparators.begin());
}

std::string ChartDescription(const std::string& title, const std::vector<DrawnSeries>& series)
{
    std::string description = title;
    for (const DrawnSeries& line : series)
        description += "\n" + line.name + ": " + DecimalText(static_cast<std::int64_t>(line.points)) + " pont";
    return description;
}
