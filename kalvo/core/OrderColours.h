#pragma once
// The colours of orders 2..10 drawn together, told apart by colour alone
// (CIEDE2000 apart, 3:1 contrast on their background). Plain C++.

#include "TextContrast.h"

#include <array>

// The least CIEDE2000 difference between the colours of two orders.
inline constexpr double MinimumOrderDifference = 10;

// The orders that get a colour of their own.
inline constexpr int FirstColouredOrder = 2;
inline constexpr int LastColouredOrder = 10;

// Order N's colour (2..10; others the nearest) on a dark or light
// background (how they are chosen: OrderColours.cpp).
Rgb DistinctOrderColour(int N, bool darkBackground);

// The nine colours of one kind of background, order 2 first.
const std::array<Rgb, 9>& DistinctOrderColours(bool darkBackground);
