#include "ChartColours.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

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
