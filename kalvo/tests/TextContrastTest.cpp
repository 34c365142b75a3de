// WCAG 2's relative luminance and contrast ratio against the answers of
// WebAIM's contrast checker, and which backgrounds count as dark.
#include "TextContrast.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Rows of the tables below print as their names.
using kalvo_test::PrintTo;

struct ContrastCase {
    std::string name;
    Rgb a;
    Rgb b;
    double ratio; // WebAIM's, to two decimals
};

// clang-format off
const ContrastCase ContrastCases[] = {
    {.name = "BlackOnWhite", .a = Black, .b = White, .ratio = 21.0},
    {.name = "WhiteOnBlack", .a = White, .b = Black, .ratio = 21.0},
    {.name = "SameColour", .a = {0x80, 0x40, 0x20}, .b = {0x80, 0x40, 0x20}, .ratio = 1.0},
    {.name = "TheLightestGreyForTextOnWhite", .a = {0x76, 0x76, 0x76}, .b = White, .ratio = 4.54},
    {.name = "OneStepLighterFails", .a = {0x77, 0x77, 0x77}, .b = White, .ratio = 4.48},
    {.name = "PureRedUnderBlackText", .a = Black, .b = {0xFF, 0x00, 0x00}, .ratio = 5.25},
    {.name = "PureRedUnderWhiteText", .a = White, .b = {0xFF, 0x00, 0x00}, .ratio = 4.00},
    {.name = "BlackOnQt6ctsDarkerWindow", .a = Black, .b = {0x22, 0x20, 0x20}, .ratio = 1.30},
};
// clang-format on

class Contrast : public testing::TestWithParam<ContrastCase> {};

TEST_P(Contrast, IsWcagsRatio)
{
    const ContrastCase& c = GetParam();
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Contrast, testing::ValuesIn(ContrastCases), kalvo_test::RowName{});

TEST(TextContrast, LuminanceRunsFromBlackToWhiteWithGreenTheBrightest)
{
    EXPECT_DOUBLE_EQ(RelativeLuminance(Black), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(White), 1.0);
    EXPECT_NEAR(RelativeLuminance({0, 255, 0}), 0.7152, 1e-12);
    EXPECT_NEAR(RelativeLuminance({255, 0, 0}), 0.2126, 1e-12);
    EXPECT_NEAR(RelativeLuminance({0, 0, 255}), 0.0722, 1e-12);
}

TEST(TextContrast, ABackgroundIsDarkWhereWhiteStandsOutMoreThanBlack)
{
    EXPECT_TRUE(IsDarkBackground(Black));
    EXPECT_TRUE(IsDarkBackground({0x22, 0x20, 0x20}));
    EXPECT_TRUE(IsDarkBackground({0x3D, 0x3D, 0x3D}));
    EXPECT_FALSE(IsDarkBackground(White));
    EXPECT_FALSE(IsDarkBackground({0xEF, 0xEF, 0xEF}));
    // Both stand out equally at a luminance of about 0.179: a grey of 117
    // is just dark, one of 118 just light.
    EXPECT_TRUE(IsDarkBackground({117, 117, 117}));
    EXPECT_FALSE(IsDarkBackground({118, 118, 118}));
    EXPECT_FALSE(IsDarkBackground({0xFF, 0x00, 0x00})) << "pure red takes black text";
}

} // namespace
