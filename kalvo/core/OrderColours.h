#pragma once

#include "TextContrast.h"

#include <array>

// The least CIEDE2000 difference between the colours of two orders.
inline constexpr double MinimumOrderDifference = 10;

// The orders that get a colour of their own.
inline constexpr int FirstColouredOrder = 2;
inline constexpr int LastColouredOrder = 10;

// Order N's colour (2..10, others the nearest) on a dark or light background, at least 3:1 on it (OrderColours.cpp).
Rgb DistinctOrderColour(int N, bool darkBackground);

// The nine colours of one kind of background, order 2 first.
const std::array<Rgb, 9>& DistinctOrderColours(bool darkBackground);
