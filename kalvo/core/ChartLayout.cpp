#include "ChartLayout.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

bool ChartRecord::Record(std::uint8_t N, const TEloszlas& Distribution)
{
    // Every activation of the main window hands order 1 over again, and
    // recomputed orders come back unchanged.
    if (m_recorded.test(N) && m_orders[N] == Distribution)
        return false;
    m_orders[N] = Distribution;
    m_recorded.set(N);
    return true;
}

int ChartRecord::Largest() const
{
    for (int N = 10; N >= 1; --N) {
        if (Has(N))
            return N;
    }
    return 0;
}

void ChartRecord::Clear()
{
    m_orders = {};
    m_recorded.reset();
}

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

AxisScale YAxisScale(double largest)
{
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
    const double labelsStepFirst = (to - from) / newStep;
    const double labelsRangeFirst = (newTo - newFrom) / step;
    return labelsStepFirst <= labelsRangeFirst;
}

double StandardisedAxisEnd(double reach)
{
    return std::ceil(std::max(reach, 1.0) * 2 + 0.2) / 2;
}

HsvColour OrderColour(int N, bool darkBackground)
{
    const int hue = (N - 2) * 280 / 8;
    return darkBackground ? HsvColour{.hue = hue, .saturation = 150, .value = 255}
                          : HsvColour{.hue = hue, .saturation = 255, .value = 185};
}

std::optional<std::size_t> FirstWithSeparator(const std::vector<std::string>& candidateSeparators,
                                              const std::string& separator)
{
    const auto match = std::find(candidateSeparators.begin(), candidateSeparators.end(), separator);
    if (match == candidateSeparators.end())
        return std::nullopt;
    return static_cast<std::size_t>(match - candidateSeparators.begin());
}

std::string ChartFileName(bool allOrders, int N)
{
    return allOrders ? "Grafikon.png" : "Grafikon." + DecimalText(N) + ".png";
}

std::string SaveFailureText(const std::string& fileName, const std::string& cause)
{
    static constexpr std::pair<std::string_view, std::string_view> Hungarian[] = {
        {"Access denied", "nincs írási jog"},
        {"Disk Full", "megtelt a lemez"},
        {"Path not found", "nincs ilyen mappa"},
    };
    std::string why = cause;
    for (const auto& [english, hungarian] : Hungarian) {
        if (cause == english)
            why = std::string(hungarian) + " (" + cause + ")";
    }
    return "A grafikont nem sikerült menteni ide:\n" + fileName + "\n\nA hiba oka: " + why
           + ".\nHa volt már ilyen nevű fájl, az változatlan maradt.";
}
