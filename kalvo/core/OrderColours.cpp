// The colours of orders 2..10 drawn together: every two at least
// MinimumOrderDifference apart in CIEDE2000 and each at least 3:1 (WCAG's
// contrast for graphics) against a plot background of its kind, light or
// dark, so that colour alone tells every order from every other. Plain C++.
#include "OrderColours.h"

#include <algorithm>
#include <cstddef>

namespace {

// Chosen by a search over sRGB that maximised the least CIEDE2000 difference
// of the nine (16.0 light, 19.8 dark) with lightness falling and hue turning
// from order to order, chroma at least 35, and 3.05:1 at least against
// #EFEFEF and white (light) or #3D3D3D, #2A2A2E and black (dark).
constexpr std::array<Rgb, 9> OnLight = {{
    {0x16, 0x93, 0xC2},
    {0x57, 0x7C, 0xEB},
    {0x9A, 0x59, 0xED},
    {0xD9, 0x05, 0xAF},
    {0xB4, 0x4C, 0x6B},
    {0x9C, 0x58, 0x12},
    {0x73, 0x62, 0x0E},
    {0x23, 0x6B, 0x00},
    {0x00, 0x42, 0x1A},
}};

constexpr std::array<Rgb, 9> OnDark = {{
    {0xFE, 0xE0, 0x9F},
    {0xCD, 0xE9, 0x04},
    {0x10, 0xF5, 0x5E},
    {0x77, 0xDE, 0xC1},
    {0x40, 0xC8, 0xE3},
    {0x30, 0xA2, 0xFF},
    {0xA7, 0x7F, 0xFF},
    {0xF2, 0x47, 0xC1},
    {0xF5, 0x4C, 0x00},
}};

static_assert(LastColouredOrder - FirstColouredOrder + 1 == OnLight.size());

} // namespace

// Order N's colour (N = 2..10; others get the nearest of those) for a plot
// background that is dark (IsDarkBackground) or light. Along the orders the
// colours go round the hue circle and grow darker, from a light blue (light
// background) or a pale yellow (dark background), so that they still read as
// a sequence; each also stands apart from DensityColour's red.
Rgb DistinctOrderColour(int N, bool darkBackground)
{
    const int place = std::clamp(N, FirstColouredOrder, LastColouredOrder) - FirstColouredOrder;
    return DistinctOrderColours(darkBackground)[static_cast<std::size_t>(place)];
}

const std::array<Rgb, 9>& DistinctOrderColours(bool darkBackground)
{
    return darkBackground ? OnDark : OnLight;
}
