// The chart window's orders past 10 and its views of the limit theorem
// through the real widgets on the offscreen platform: the selector, and the
// series of "Egy rend", "Eloszlásfüggvény" and "Konvergencia" read back
// against the core's known figures (KnownAnswers.h).
#include "LimitChartFixture.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QLegendMarker>

#include <cstdlib>
#include <string>
#include <vector>

using namespace limit_chart;

namespace {

// The selector's orders as numbers.
std::vector<int> SelectorOrders(const QComboBox& selector)
{
    std::vector<int> orders;
    // toInt gives 0 for a text that is not a number, so a wrong entry shows up as a 0 in the
    // comparison.
    for (int i = 0; i < selector.count(); ++i)
        orders.push_back(selector.itemText(i).toInt());
    return orders;
}

std::vector<int> Range(std::vector<int> first, int from, int to)
{
    // Both ends are included, and from greater than to adds nothing. Range({1, 2, 3}, 4, 100) is 1
    // to 100: the recorded orders, then those past them.
    for (int N = from; N <= to; ++N)
        first.push_back(N);
    return first;
}

} // namespace

TEST_F(LimitChart, TheSelectorGoesOnPastTheRecordedOrdersToTheHundredth)
{
    OpenChartFor("3");
    ASSERT_FALSE(HasFatalFailure());
    // The whole list is compared, so a missing, doubled or misplaced order fails.
    EXPECT_EQ(SelectorOrders(*Chart().cbOrder), Range({1, 2, 3}, 4, 100));
    EXPECT_EQ(Chart().cbOrder->currentText(), "3");

    PickOrder(11);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Chart().ShownOrder(), 11);
    EXPECT_EQ(Chart().DefaultFileName(), "Grafikon.11.png");
    EXPECT_TRUE(Title(*Chart().cvOneOrder).startsWith("N = 11: 39916800 permutáció"))
        << Title(*Chart().cvOneOrder).toStdString();

    // Orders the main window computes later join in below; the pick stays.
    ReturnToMainWindow();
    Confirm("5");
    // Lets pending events run, so that the selector is read after the newly recorded orders have
    // reached it.
    QCoreApplication::processEvents();
    // Orders 4 and 5 were already offered before they were recorded; they must not appear a second
    // time.
    EXPECT_EQ(SelectorOrders(*Chart().cbOrder), Range({1, 2, 3, 4, 5}, 6, 100));
    EXPECT_EQ(Chart().ShownOrder(), 11);
    PickOrder(100);
    ASSERT_FALSE(HasFatalFailure());
    // The first 33 digits of 100!. A double holds about 17 significant digits, so a rounded
    // factorial would not pass.
    EXPECT_TRUE(Title(*Chart().cvOneOrder).startsWith("N = 100: 933262154439441526816992388562667"));

    // Back to a recorded order: bars again, and only they in the legend.
    PickOrder(5);
    ASSERT_FALSE(HasFatalFailure());
    QChart* chart = Chart().cvOneOrder->chart();
    // The chart keeps both the filled line and the bars and shows one of them, so visibility is
    // checked, not presence. Other series, such as the normal's line, are passed over.
    for (QAbstractSeries* series : chart->series()) {
        const bool area = qobject_cast<QAreaSeries*>(series) != nullptr;
        if (area || qobject_cast<QBarSeries*>(series)) {
            EXPECT_EQ(series->isVisible(), !area);
            for (QLegendMarker* marker : chart->legend()->markers(series))
                EXPECT_EQ(marker->isVisible(), !area);
        }
        // Order 5 has 5*4/2 + 1 = 11 possible counts, 0 to 10; leftovers of order 100 would make
        // more.
        if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            EXPECT_EQ(bars->barSets().value(0)->count(), 11);
        }
    }
}

TEST_F(LimitChart, AnOrderUpToTenNotYetRecordedIsTheCoresUnderTheSameTitleAndBars)
{
    OpenChartFor("3");
    ASSERT_FALSE(HasFatalFailure());
    // Order 7, which the main window has not computed: bars of its known
    // counts, drawn from the core's.
    PickOrder(7);
    ASSERT_FALSE(HasFatalFailure());
    const QString computed = Title(*Chart().cvOneOrder);
    EXPECT_TRUE(computed.startsWith("N = 7: 5040 permutáció")) << computed.toStdString();
    // Run twice, before and after the main window records order 7. An ASSERT in it leaves only the
    // lambda.
    auto expectKnownBars = [this] {
        QBarSet* bars = nullptr;
        for (QAbstractSeries* series : Chart().cvOneOrder->chart()->series()) {
            // Hidden bars count as none: the pointer stays null and the next check fails.
            if (auto* barSeries = qobject_cast<QBarSeries*>(series))
                bars = barSeries->isVisible() ? barSeries->barSets().value(0) : nullptr;
        }
        ASSERT_NE(bars, nullptr);
        // Order 7 has counts 0 to 21. Each bar is a known count over 7! = 5040; the largest is
        // 573/5040, about 0.1137.
        ASSERT_EQ(bars->count(), 22);
        for (int k = 0; k < 22; ++k)
            EXPECT_DOUBLE_EQ(bars->at(k), static_cast<double>(known::Distribution(7)[k]) / 5040) << k;
    };
    expectKnownBars();

    // Once the main window has computed it, the record's: the same title, to the byte.
    ReturnToMainWindow();
    Confirm("7");
    QCoreApplication::processEvents();
    // Orders 1 to 7 are recorded now, yet the list reads the same as before, 1 to 100.
    EXPECT_EQ(SelectorOrders(*Chart().cbOrder), Range({}, 1, 100));
    EXPECT_EQ(Chart().ShownOrder(), 7);
    EXPECT_EQ(Title(*Chart().cvOneOrder), computed);
    expectKnownBars();
}

// The parameter is the order N, which must have a row among the known large orders.
class LimitChartOrder : public LimitChart, public testing::WithParamInterface<int> {};

TEST_P(LimitChartOrder, EgyRendDrawsTheCoresFrequenciesAsAFilledLineUnderTheKnownTitle)
{
    const known::LargeOrder& order = Known(GetParam());
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    PickOrder(order.n);
    ASSERT_FALSE(HasFatalFailure());

    const QString title = Title(*Chart().cvOneOrder);
    // The factorial is kept as decimal text: 20! still fits in 64 bits, 40! and 60! do not.
    EXPECT_TRUE(title.startsWith(QStringLiteral("N = %1: %2 permutáció, átlag ").arg(order.n).arg(order.factorial)))
        << title.toStdString();
    // The distances are compared as the title prints them, with four decimals and a decimal comma.
    // The mean and deviation between the two checked ends are left out here.
    EXPECT_TRUE(title.endsWith(
        QString::fromStdString("legnagyobb eltérés a normálistól: " + ref::Fixed(order.distance, 4, ",")
                               + " (folytonossági korrekcióval: " + ref::Fixed(order.corrected, 4, ",") + ")")))
        << title.toStdString();

    // Thousands of frequencies as one filled line, no bars.
    QAreaSeries* area = Area(*Chart().cvOneOrder);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(area->name(), "Relatív gyakoriság");
    for (QAbstractSeries* series : Chart().cvOneOrder->chart()->series()) {
        // The bars must be emptied as well as hidden, so that no values of the order shown before
        // remain in them.
        if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            EXPECT_FALSE(bars->isVisible());
            EXPECT_EQ(bars->barSets().value(0)->count(), 0);
        }
    }
    const QList<QPointF> points = area->upperSeries()->points();
    // The largest possible count: 190 for order 20, 780 for 40 and 1770 for 60. With 0 included
    // there are M + 1 points.
    const int M = order.n * (order.n - 1) / 2;
    ASSERT_EQ(points.size(), M + 1);
    // The middle count over N! from their decimal digits, in long double.
    const long double middle = std::strtold(order.middleCount, nullptr) / std::strtold(order.factorial, nullptr);
    // The quotient is held to 1, which makes the tolerance relative; the frequencies are small,
    // and an absolute 1e-12 would be a looser test.
    EXPECT_NEAR(points[M / 2].y() / static_cast<double>(middle), 1, 1e-12);
    EXPECT_EQ(points[M / 2].x(), M / 2);
    double sum = 0;
    for (const QPointF& point : points)
        sum += point.y();
    EXPECT_NEAR(sum, 1, 1e-12);
    // The area's line comes before the normal's; for order 20 it says 191 points.
    EXPECT_TRUE(Chart().cvOneOrder->accessibleDescription().endsWith(
        QStringLiteral("\nRelatív gyakoriság: %1 pont\nNormális sűrűség: 201 pont").arg(M + 1)));
}

TEST_P(LimitChartOrder, TheDistributionFunctionMarksItsLargestGapWithTheTitlesDistance)
{
    const known::LargeOrder& order = Known(GetParam());
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    PickView(Chart().rbFunction);
    EXPECT_EQ(Chart().swViews->currentWidget(), Chart().cvFunction);
    EXPECT_TRUE(Chart().cbOrder->isEnabled());
    // The order is picked while this view is already open, so the test also covers the redrawing
    // of the view in place.
    PickOrder(order.n);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Chart().DefaultFileName(), QStringLiteral("Eloszlasfuggveny.%1.png").arg(order.n));

    const QString distance = QString::fromStdString(ref::Fixed(order.distance, 4, ","));
    EXPECT_TRUE(Title(*Chart().cvFunction).contains("legnagyobb eltérés a normálistól: " + distance));
    QLineSeries* steps = LineNamed(*Chart().cvFunction, "Pontos eloszlásfüggvény");
    ASSERT_NE(steps, nullptr);
    // The function must run the whole way from 0 to 1, so the steps begin with a point before the
    // first rise.
    EXPECT_EQ(steps->points().first().y(), 0);
    EXPECT_NEAR(steps->points().last().y(), 1, 1e-15);
    // At k = gapK the step rises to F(gapK), the known value.
    bool found = false;
    // Several points may share this x, the foot and the top of the step, so it is enough that one
    // matches. The x is a whole number and can be compared exactly.
    for (const QPointF& point : steps->points())
        found = found || (point.x() == order.gapK && std::abs(point.y() - order.gapDistribution) < 1e-12);
    EXPECT_TRUE(found);

    QLineSeries* gap = LineNamed(*Chart().cvFunction, "Legnagyobb eltérés");
    ASSERT_NE(gap, nullptr);
    ASSERT_EQ(gap->count(), 2);
    // The exact function may lie above or below the normal at the gap; the segment is expected
    // with its lower end first either way.
    const double low = std::min(order.gapDistribution, order.gapNormal);
    const double high = std::max(order.gapDistribution, order.gapNormal);
    EXPECT_EQ(gap->at(0).x(), order.gapK);
    EXPECT_EQ(gap->at(1).x(), order.gapK);
    EXPECT_NEAR(gap->at(0).y(), low, 1e-12);
    EXPECT_NEAR(gap->at(1).y(), high, 1e-12);
    // Labelled with the title's number, at its upper end only.
    EXPECT_TRUE(gap->pointLabelsVisible());
    // The format has no placeholder, so the label is fixed text and agrees with the title digit
    // for digit.
    EXPECT_EQ(gap->pointLabelsFormat(), "D = " + distance);
    // Labels are switched on for the whole series and off for point 0. Point 1 has no setting of
    // its own and so follows the series.
    EXPECT_EQ(gap->pointConfiguration(0).value(QXYSeries::PointConfiguration::LabelVisibility), QVariant(false));
    EXPECT_FALSE(gap->pointConfiguration(1).contains(QXYSeries::PointConfiguration::LabelVisibility));
    EXPECT_TRUE(
        Chart().cvFunction->accessibleDescription().endsWith("\nLegnagyobb eltérés, D = " + distance + ": 2 pont"));
}

// Test names may hold letters and digits, hence N20, N40 and N60.
INSTANTIATE_TEST_SUITE_P(Orders, LimitChartOrder, testing::Values(20, 40, 60),
                         [](const testing::TestParamInfo<int>& info) { return "N" + std::to_string(info.param); });

TEST_F(LimitChart, TheDistributionFunctionOfARecordedOrderHasEgyRendsTitleToTheByte)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    for (int N : {1, 2, 7, 10}) {
        PickOrder(N);
        ASSERT_FALSE(HasFatalFailure());
        // Read before the view is switched, so that it is the title of "Egy rend" as the user saw
        // it.
        const QString oneOrder = Title(*Chart().cvOneOrder);
        PickView(Chart().rbFunction);
        EXPECT_EQ(Title(*Chart().cvFunction), oneOrder) << N;
        // The charts' stored titles are compared too, not only what Title returns for them.
        EXPECT_EQ(Chart().cvFunction->chart()->title(), Chart().cvOneOrder->chart()->title()) << N;
        // Order 1 has no normal to compare with: its steps alone.
        const QLineSeries* gap = LineNamed(*Chart().cvFunction, "Legnagyobb eltérés");
        // The series stays in the chart for order 1 and is hidden there, since with a single
        // permutation the deviation is 0 and nothing can be standardised.
        EXPECT_EQ(gap->isVisible(), N > 1) << N;
        PickView(Chart().rbOneOrder);
    }
    // Order 10 is the last of the loop and still chosen. Its mean is 45/2 = 22.5 and its deviation
    // sqrt(31.25) = 5.590.
    EXPECT_EQ(Title(*Chart().cvOneOrder),
              "N = 10: 3628800 permutáció, átlag 22,5, szórás 5,590; legnagyobb eltérés a normálistól: 0,0367 "
              "(folytonossági korrekcióval: 0,0050)");
}

TEST_F(LimitChart, KonvergenciaDrawsBothDistancesOnLogLogAxesWithTheirSlopesInTheTitle)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    PickView(Chart().rbConvergence);
    EXPECT_EQ(Chart().swViews->currentWidget(), Chart().cvConvergence);
    // This view draws all the orders at once, so there is no order to choose.
    EXPECT_FALSE(Chart().cbOrder->isEnabled());
    EXPECT_EQ(Chart().DefaultFileName(), "Konvergencia.png");
    QChart* chart = Chart().cvConvergence->chart();
    ASSERT_EQ(chart->axes().size(), 2);
    for (QAbstractAxis* axis : chart->axes())
        EXPECT_NE(qobject_cast<QLogValueAxis*>(axis), nullptr);

    QLineSeries* distances = LineNamed(*Chart().cvConvergence, "Legnagyobb eltérés");
    QLineSeries* corrected = LineNamed(*Chart().cvConvergence, "Folytonossági korrekcióval");
    ASSERT_NE(distances, nullptr);
    ASSERT_NE(corrected, nullptr);
    // Orders 2 to 100; order 1 has no distance from a normal.
    ASSERT_EQ(distances->count(), 99);
    ASSERT_EQ(corrected->count(), 99);
    for (const known::LargeOrder& order : known::LargeOrders) {
        // The first point is order 2, so order N stands at index N - 2: order 20 at 18.
        const auto i = order.n - 2;
        EXPECT_EQ(distances->at(i).x(), order.n);
        EXPECT_NEAR(distances->at(i).y(), order.distance, 1e-12) << order.n;
        EXPECT_NEAR(corrected->at(i).y(), order.corrected, 1e-12) << order.n;
    }
    // Worked by hand for order 2, with mean and deviation 0.5. At k = 0 the function is 0.5 and
    // the normal at -1 is 0.1587, a gap of 0.3413. Corrected by half a unit, the normal at k = 0
    // is exactly 0.5, and at k = 1 it is 0.9772, which leaves 0.0228.
    EXPECT_NEAR(distances->at(0).y(), 0.3413, 1e-4);
    EXPECT_NEAR(corrected->at(0).y(), 0.0228, 1e-4);

    // The lines fitted over orders 51..100, their slopes in the title.
    const known::LogLogFit& fit = known::LogLogFits[2];
    // The row is picked by its index, so its first order is checked before the figures are used.
    ASSERT_EQ(fit.from, 51);
    const QString title = Title(*Chart().cvConvergence);
    EXPECT_TRUE(title.contains(
        QString::fromStdString("N = 51-100 között: " + ref::Fixed(fit.distanceSlope, 2, ",")
                               + " (folytonossági korrekcióval: " + ref::Fixed(fit.correctedSlope, 2, ",") + ")")))
        << title.toStdString();
    // Both fitted lines' names begin with the same two words, so the search goes on to the word
    // that tells them apart.
    QLineSeries* line = LineStartingWith(*Chart().cvConvergence, "Illesztett egyenes, meredekség ");
    QLineSeries* correctedLine = LineStartingWith(*Chart().cvConvergence, "Illesztett egyenes korrekcióval");
    ASSERT_NE(line, nullptr);
    ASSERT_NE(correctedLine, nullptr);
    ASSERT_EQ(line->count(), 2);
    // A power law is straight on these axes: ln y = intercept + slope * ln N, so two points draw
    // it. With a slope of -1.37, doubling N multiplies the distance by about 0.39.
    for (const QPointF& point : line->points())
        EXPECT_NEAR(std::log(point.y()), fit.distanceIntercept + fit.distanceSlope * std::log(point.x()), 1e-9);
    for (const QPointF& point : correctedLine->points())
        EXPECT_NEAR(std::log(point.y()), fit.correctedIntercept + fit.correctedSlope * std::log(point.x()), 1e-9);
    // The line covers only the orders it was fitted over, not the whole axis.
    EXPECT_EQ(line->at(0).x(), 51);
    EXPECT_EQ(line->at(1).x(), 100);

    const QStringList description = Chart().cvConvergence->accessibleDescription().split(QLatin1Char('\n'));
    // One leading line and then one for each of the four series, in a fixed order that the indexes
    // below rely on.
    ASSERT_EQ(description.size(), 5);
    EXPECT_EQ(description[1], "Legnagyobb eltérés: 99 pont");
    EXPECT_EQ(description[2], "Folytonossági korrekcióval: 99 pont");
    EXPECT_TRUE(description[3].startsWith("Illesztett egyenes, meredekség -1,37: 2 pont"))
        << description[3].toStdString();
}
