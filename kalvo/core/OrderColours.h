#pragma once
// The colours of orders 2..10 drawn together: every two at least
// MinimumOrderDifference apart in CIEDE2000 and each at least 3:1 (WCAG's
// contrast for graphics) against a plot background of its kind, light or
// dark, so that colour alone tells every order from every other. Plain C++.

#include "TextContrast.h"

#include <array>

// The least CIEDE2000 difference between the colours of two orders.
inline constexpr double MinimumOrderDifference = 10;

// The orders that get a colour of their own: 2..10.
inline constexpr int FirstColouredOrder = 2;
inline constexpr int LastColouredOrder = 10;

// Order N's colour (N = 2..10; others get the nearest of those) for a plot
// background that is dark (IsDarkBackground) or light. Along the orders the
// colours go round the hue circle and grow darker, from a light blue (light
// background) or a pale yellow (dark background), so that they still read as
// a sequence; each also stands apart from DensityColour's red.
Rgb DistinctOrderColour(int N, bool darkBackground);

// The nine colours of one kind of background, order 2 first.
const std::array<Rgb, 9>& DistinctOrderColours(bool darkBackground);
