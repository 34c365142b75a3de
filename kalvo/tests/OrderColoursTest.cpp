// The colours of the orders drawn together: on every light and dark plot
// background the chart may get, each stands out at 3:1, every two differ by
// at least 10 in CIEDE2000, each differs from the normal density's colour,
// and along the orders they grow darker, as a sequence reads.
#include "OrderColours.h"

#include "ChartBackgrounds.h"
#include "ChartFigures.h"
#include "ColourDifference.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kalvo_test::PrintTo;

class OrderColoursApart : public chart_backgrounds::OnPlotBackground {};

TEST_P(OrderColoursApart, StandOutFromThePlotAndFromEachOther)
{
    const chart_backgrounds::PlotBackground& ground = GetParam();
    for (int N = FirstColouredOrder; N <= LastColouredOrder; ++N) {
        const Rgb colour = DistinctOrderColour(N, ground.dark);
        EXPECT_GE(ContrastRatio(colour, ground.colour), 3.0) << "order " << N;
        EXPECT_GE(ColourDifference(colour, DensityColour(ground.dark)), MinimumOrderDifference) << "order " << N;
        for (int other = FirstColouredOrder; other < N; ++other) {
            EXPECT_GE(ColourDifference(colour, DistinctOrderColour(other, ground.dark)), MinimumOrderDifference)
                << "orders " << other << " and " << N;
        }
        if (N > FirstColouredOrder) {
            EXPECT_LT(LabOf(colour).L, LabOf(DistinctOrderColour(N - 1, ground.dark)).L)
                << N << " is not darker than " << N - 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, OrderColoursApart, testing::ValuesIn(chart_backgrounds::PlotBackgrounds),
                         kalvo_test::RowName{});

TEST(DistinctOrderColour, TodaysViridisColoursAreTooCloseAndTheNewOnesAreNot)
{
    // The fault these colours mend: viridis's orders 9 and 10 on a light plot
    // and 2 and 3 on a dark one differ by less than 10.
    EXPECT_LT(ColourDifference(OrderColour(9, false), OrderColour(10, false)), MinimumOrderDifference);
    EXPECT_LT(ColourDifference(OrderColour(2, true), OrderColour(3, true)), MinimumOrderDifference);
    EXPECT_GE(ColourDifference(DistinctOrderColour(9, false), DistinctOrderColour(10, false)), MinimumOrderDifference);
    EXPECT_GE(ColourDifference(DistinctOrderColour(2, true), DistinctOrderColour(3, true)), MinimumOrderDifference);
}

TEST(DistinctOrderColour, OrdersOutsideTheNineTakeTheNearestColour)
{
    for (const bool dark : {false, true}) {
        EXPECT_EQ(DistinctOrderColour(1, dark), DistinctOrderColour(2, dark));
        EXPECT_EQ(DistinctOrderColour(60, dark), DistinctOrderColour(10, dark));
        EXPECT_EQ(DistinctOrderColour(2, dark), DistinctOrderColours(dark).front());
    }
}

} // namespace
