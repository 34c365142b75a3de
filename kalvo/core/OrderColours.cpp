// The colours of orders 2..10 drawn together: every two at least
// MinimumOrderDifference apart in CIEDE2000 and each at least 3:1 (WCAG's
// contrast for graphics) against a plot background of its kind, light or
// dark, so that colour alone tells every order from every other. Plain C++.
#include "OrderColours.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Nine colours written as 0xRRGGBB.
constexpr std::array<Rgb, 9> RgbTable(const std::array<std::uint32_t, 9>& hex)
{
    std::array<Rgb, 9> colours{};
    for (std::size_t i = 0; i < hex.size(); ++i)
        colours[i] = {static_cast<std::uint8_t>(hex[i] >> 16), static_cast<std::uint8_t>(hex[i] >> 8),
                      static_cast<std::uint8_t>(hex[i])};
    return colours;
}

// Chosen by a search over sRGB that maximised the least CIEDE2000 difference
// of the nine (16.0 light, 19.8 dark) with lightness falling and hue turning
// from order to order, chroma at least 35, and 3.05:1 at least against
// #EFEFEF and white (light) or #3D3D3D, #2A2A2E and black (dark).
constexpr std::array<Rgb, 9> OnLight =
    RgbTable({0x1693C2, 0x577CEB, 0x9A59ED, 0xD905AF, 0xB44C6B, 0x9C5812, 0x73620E, 0x236B00, 0x00421A});

constexpr std::array<Rgb, 9> OnDark =
    RgbTable({0xFEE09F, 0xCDE904, 0x10F55E, 0x77DEC1, 0x40C8E3, 0x30A2FF, 0xA77FFF, 0xF247C1, 0xF54C00});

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
