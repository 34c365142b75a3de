// CIEDE2000 against the test data of Sharma, Wu and Dalal ("The CIEDE2000
// color-difference formula: implementation notes, supplementary test data,
// and mathematical observations", Color Research and Application 30, 2005,
// table 1: all 34 pairs, each given to 4 decimals), and sRGB to CIELAB
// against the published coordinates of the sRGB primaries and white.
#include "ColourDifference.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kalvo_test::PrintTo;

// One row of the table: two colours and the difference expected between them.
struct SharmaPair {
    // Ends the generated test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    std::string name;
    Lab first;
    Lab second;
    double difference;
};

// Keep the inputs to their last decimal. Rows 9 to 12 hold nearly opposite hues, where the
// formula's mean hue changes sides: raising the second colour's b from 0.0010 to 0.0011 moves the
// difference from 7.1792 to 7.2195. Rows 13 to 15 do the same around the other axis.
std::vector<SharmaPair> SharmaPairs()
{
    // clang-format off
    const double table[][7] = {
        {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
        {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
        {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
        {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
        {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
        {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
        {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
        {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
        {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
        {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
        {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
        {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
        {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
        {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
        {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
        {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
        {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
        {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
        {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
        {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
    };
    // clang-format on
    std::vector<SharmaPair> pairs;
    // Counting from 1 makes a test's number its row in the table: the first is Pair1, the last
    // Pair34.
    int number = 1;
    for (const auto& row : table) {
        // Columns 0 to 2 are the first colour's L, a and b, columns 3 to 5 the second's, and
        // column 6 the difference.
        pairs.push_back({.name = "Pair" + std::to_string(number++),
                         .first = {row[0], row[1], row[2]},
                         .second = {row[3], row[4], row[5]},
                         .difference = row[6]});
    }
    return pairs;
}

class SharmaWuDalal : public testing::TestWithParam<SharmaPair> {};

TEST_P(SharmaWuDalal, GivesThePublishedDifferenceEitherWayRound)
{
    const SharmaPair& pair = GetParam();
    // The table rounds to 4 decimals.
    EXPECT_NEAR(ColourDifference(pair.first, pair.second), pair.difference, 0.5e-4);
    // Swapping the colours turns the signs of the lightness, chroma and hue differences; a sign
    // slip in the term that multiplies chroma by hue would show here.
    EXPECT_NEAR(ColourDifference(pair.second, pair.first), pair.difference, 0.5e-4);
}

// Without this function the tests would be numbered from 0, one off from the rows' own names.
INSTANTIATE_TEST_SUITE_P(Table1, SharmaWuDalal, testing::ValuesIn(SharmaPairs()),
                         [](const testing::TestParamInfo<SharmaPair>& info) { return info.param.name; });

// Compared exactly, with no tolerance: equal inputs must leave no rounding residue, whether given
// as Lab or as Rgb.
TEST(ColourDifference, EqualColoursDifferByNothing)
{
    EXPECT_EQ(ColourDifference(Lab{50, 2.5, 0}, Lab{50, 2.5, 0}), 0);
    EXPECT_EQ(ColourDifference(Rgb{0x12, 0x34, 0x56}, Rgb{0x12, 0x34, 0x56}), 0);
}

// An sRGB colour and the coordinates its conversion must reach.
struct KnownLab {
    std::string name;
    Rgb colour;
    Lab lab;
};

// The CIELAB (D65) coordinates of sRGB's corners as colour references list
// them (Bruce Lindbloom's calculator, the sRGB standard's matrix).
const KnownLab KnownLabs[] = {
    {.name = "White", .colour = White, .lab = {100, 0, 0}},
    {.name = "Black", .colour = Black, .lab = {0, 0, 0}},
    {.name = "Red", .colour = {255, 0, 0}, .lab = {53.2408, 80.0925, 67.2032}},
    {.name = "Green", .colour = {0, 255, 0}, .lab = {87.7347, -86.1827, 83.1793}},
    {.name = "Blue", .colour = {0, 0, 255}, .lab = {32.2970, 79.1875, -107.8602}},
};

class SrgbToLab : public testing::TestWithParam<KnownLab> {};

// Each coordinate is checked on its own, so a failure tells which one is off. The tolerance is
// absolute, which also works where 0 is expected, as for Black; Red's L of 53.2408 may come out
// from 53.2388 to 53.2428.
TEST_P(SrgbToLab, GivesTheReferenceCoordinates)
{
    const KnownLab& known = GetParam();
    const Lab lab = LabOf(known.colour);
    EXPECT_NEAR(lab.L, known.lab.L, 2e-3);
    EXPECT_NEAR(lab.a, known.lab.a, 2e-3);
    EXPECT_NEAR(lab.b, known.lab.b, 2e-3);
}

// The row's name ends the test's name here too, so a new corner needs a unique one without spaces.
INSTANTIATE_TEST_SUITE_P(Corners, SrgbToLab, testing::ValuesIn(KnownLabs),
                         [](const testing::TestParamInfo<KnownLab>& info) { return info.param.name; });

} // namespace
