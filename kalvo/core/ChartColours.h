#pragma once
// The colours and widths of the chart's lines, for a light or a dark plot background.

#include "TextContrast.h"

// Order N's line (2..10): viridis from light (small N) to dark (large N), over the part of the map
// that keeps 3:1 against the background (light: teal to purple; dark: yellow to teal).
Rgb OrderColour(int N, bool darkBackground);

// The normal densities' red, far from the orders' colours, at least 4.5:1 against the background.
Rgb DensityColour(bool darkBackground);

// The lines' widths in pixels: every order's, and the standard normal density's.
inline constexpr double OrderLineWidth = 1.5;
inline constexpr double DensityLineWidth = 3.0;
