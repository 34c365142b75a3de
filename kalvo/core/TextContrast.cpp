// Kalvo's windows choose their text and line colours by this measure.
#include "TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

// An sRGB channel as linear light.
double Linear(std::uint8_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkBackground(Rgb background)
{
    return ContrastRatio(White, background) > ContrastRatio(Black, background);
}
