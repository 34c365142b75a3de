/*
 * Measures how far apart two colours look. An sRGB colour is made linear, turned into XYZ relative
 * to white and then into CIELAB, and two such values are compared by lightness, chroma and hue,
 * each difference divided by its own weight. Everything is a pure function; angles are kept in
 * degrees and turned into radians only for the sines and cosines.
 */
#include "ColourDifference.h"

#include <cmath>
#include <numbers>

namespace {

double Linear(std::uint8_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// CIELAB's cube root, with its linear part near black (CIE's exact constants).
double LabCurve(double t)
{
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Both branches give 6/29 at epsilon, so the curve has no jump there.
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double Degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The hue angle in degrees, 0..360; 0 for a neutral colour.
double HueAngle(double b, double a)
{
    if (a == 0 && b == 0)
        return 0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

double Power7Weight(double chroma)
{
    // Rises from 0 for greys towards 1 for vivid colours; at chroma 25 it is the square root of
    // 1/2.
    const double c7 = std::pow(chroma, 7);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

} // namespace

Lab LabOf(Rgb colour)
{
    const double r = Linear(colour.red);
    const double g = Linear(colour.green);
    const double b = Linear(colour.blue);
    // sRGB's primaries to XYZ, over the D65 white point (IEC 61966-2-1).
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x);
    const double fy = LabCurve(y);
    const double fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double ColourDifference(const Lab& first, const Lab& second)
{
    // The steps and names follow Sharma, Wu and Dalal's equations (2) to (22).
    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
    // G is 0.5 for greys and nears 0 for vivid colours, so only the a axis of dull colours is
    // stretched.
    const double G = 0.5 * (1 - Power7Weight(meanChroma));
    const double a1 = (1 + G) * first.a;
    const double a2 = (1 + G) * second.a;
    const double C1 = std::hypot(a1, first.b);
    const double C2 = std::hypot(a2, second.b);
    const double h1 = HueAngle(first.b, a1);
    const double h2 = HueAngle(second.b, a2);
    // A colour without chroma has no hue, so the hue difference is dropped; its angle of 0 makes
    // the sum H the other colour's hue.
    const bool neutral = C1 * C2 == 0;
    double dh = neutral ? 0 : h2 - h1;
    // Keeps the turn within 180 degrees: hues 350 and 10 give -340, which becomes 20.
    if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    const double dL = second.L - first.L;
    const double dC = C2 - C1;
    const double dH = 2 * std::sqrt(C1 * C2) * std::sin(Radians(dh / 2));
    const double L = (first.L + second.L) / 2;
    const double C = (C1 + C2) / 2;
    // The mean hue goes the short way round the circle.
    double H = h1 + h2;
    // Hues 350 and 10 sum to 360, giving a mean of 0 where the plain half would be 180.
    if (!neutral)
        H = std::abs(h1 - h2) <= 180 ? H / 2 : (H < 360 ? (H + 360) / 2 : (H - 360) / 2);
    const double T = 1 - 0.17 * std::cos(Radians(H - 30)) + 0.24 * std::cos(Radians(2 * H))
                     + 0.32 * std::cos(Radians(3 * H + 6)) - 0.20 * std::cos(Radians(4 * H - 63));
    const double rotation = 30 * std::exp(-std::pow((H - 275) / 25, 2));
    // Strongest at a mean hue of 275, fading on both sides; it couples chroma and hue differences
    // below.
    const double RT = -std::sin(Radians(2 * rotation)) * 2 * Power7Weight(C);
    const double SL = 1 + 0.015 * (L - 50) * (L - 50) / std::sqrt(20 + (L - 50) * (L - 50));
    const double SC = 1 + 0.045 * C;
    const double SH = 1 + 0.015 * C * T;
    const double l = dL / SL;
    const double c = dC / SC;
    const double h = dH / SH;
    return std::sqrt(l * l + c * c + h * h + RT * c * h);
}

double ColourDifference(Rgb first, Rgb second)
{
    return ColourDifference(LabOf(first), LabOf(second));
}
