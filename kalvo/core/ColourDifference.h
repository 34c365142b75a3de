#pragma once
// How different two colours look: CIEDE2000 (CIE 142-2001; Sharma, Wu and Dalal), about 1 just noticeable.

#include "TextContrast.h"

// A colour in CIELAB: lightness 0..100 and the two opponent axes.
struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

// colour (8-bit sRGB) in CIELAB, relative to the D65 white of sRGB.
Lab LabOf(Rgb colour);

// The CIEDE2000 difference of two CIELAB colours (weights kL = kC = kH = 1);
// symmetric, 0 for equal colours.
double ColourDifference(const Lab& first, const Lab& second);

// The same for two sRGB colours.
double ColourDifference(Rgb first, Rgb second);
