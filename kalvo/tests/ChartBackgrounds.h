#pragma once
// The plot backgrounds the chart may get, light and dark, as one table of
// cases for the tests of the orders' colours against them.

#include "TestSupport.h"
#include "TextContrast.h"

#include <gtest/gtest.h>

#include <string>

namespace chart_backgrounds {

using kalvo_test::PrintTo;

struct PlotBackground {
    std::string name;
    Rgb colour;
    bool dark;
};

// Fusion's and qt6ct's plot backgrounds (QPalette::Base), light and dark,
// between white and black.
inline const PlotBackground PlotBackgrounds[] = {
    {.name = "White", .colour = White, .dark = false},
    {.name = "FusionsLightWindow", .colour = {0xEF, 0xEF, 0xEF}, .dark = false},
    {.name = "Qt6ctsDarkerBase", .colour = {0x3D, 0x3D, 0x3D}, .dark = true},
    {.name = "DarkGrey", .colour = {0x2A, 0x2A, 0x2E}, .dark = true},
    {.name = "Black", .colour = Black, .dark = true},
};

// A test on each background, which first holds the row's darkness to the core's.
class OnPlotBackground : public testing::TestWithParam<PlotBackground> {
protected:
    void SetUp() override { ASSERT_EQ(IsDarkBackground(GetParam().colour), GetParam().dark); }
};

} // namespace chart_backgrounds
