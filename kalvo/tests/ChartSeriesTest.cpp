// The chart window's series through its real widgets on the offscreen
// platform, against the known distributions (KnownAnswers.h) and the normal
// density (ChartReference.h) in both views, and the curve's legend entry.
#include "GrafikonFixture.h"

#include "ChartReference.h"
#include "DistributionChart.h"
#include "KnownAnswers.h"
#include "TestSupport.h"

#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

using kalvo_test::PrintTo;
using namespace grafikon;

namespace ref = chart_reference;

// --- The series against the distributions ----------------------------------------

struct OrderRow {
    std::string name;
    int N;
};

class GrafikonSeries : public Grafikon, public testing::WithParamInterface<OrderRow> {};

TEST_P(GrafikonSeries, BothViewsFollowTheDistribution)
{
    const int N = GetParam().N;
    const auto n = static_cast<std::size_t>(N);
    const double permutations = ref::Permutations(N);
    const std::vector<std::int32_t>& counts = known::MahonianRows.at(n);
    const double mean = ref::Mean(N);
    const double sigma = ref::Deviation(N);
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    SelectOrder(N);
    ASSERT_EQ(Chart().cbOrder->currentText(), QString::number(N));
    EXPECT_EQ(Chart().ShownOrder(), N);

    // View "Egy rend": a bar d(N, k)/N! at every k.
    const QChartView& one = *Chart().cvOneOrder;
    QBarSet* bars = Bars(one);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), static_cast<int>(counts.size()));
    for (std::size_t k = 0; k < counts.size(); ++k)
        EXPECT_DOUBLE_EQ(bars->at(static_cast<int>(k)), counts[k] / permutations) << "k = " << k;

    // The normal density over the bars' span, where there is a deviation.
    QLineSeries* curve = LineNamed(one, "Normális sűrűség");
    ASSERT_NE(curve, nullptr);
    if (N == 1) {
        EXPECT_TRUE(curve->points().isEmpty());
        EXPECT_FALSE(curve->isVisible());
        for (QLegendMarker* marker : one.chart()->legend()->markers(curve))
            EXPECT_FALSE(marker->isVisible());
    } else {
        const QList<QPointF> points = curve->points();
        ASSERT_GE(points.size(), 50);
        EXPECT_DOUBLE_EQ(points.front().x(), -0.5);
        EXPECT_DOUBLE_EQ(points.back().x(), counts.size() - 0.5);
        for (const QPointF& p : points) {
            const double expected =
                std::exp(-std::pow((p.x() - mean) / sigma, 2) / 2) / (sigma * std::sqrt(2 * std::numbers::pi));
            EXPECT_NEAR(p.y(), expected, 1e-12) << "x = " << p.x();
        }
        EXPECT_TRUE(curve->isVisible());
    }
    // A screen reader reads the title and what is drawn.
    QString description = QString::fromStdString(ChartTitle(static_cast<std::uint8_t>(N), known::Distribution(N), ","))
                          + QStringLiteral("\nRelatív gyakoriság: %1 pont").arg(counts.size());
    if (N > 1)
        description += QStringLiteral("\nNormális sűrűség: %1 pont").arg(curve->count());
    EXPECT_EQ(one.accessibleDescription(), description);
    EXPECT_EQ(Chart().DefaultFileName(), QStringLiteral("Grafikon.%1.png").arg(N));

    // View "Összes rend, standardizálva": order N at ((k - mean)/sigma, sigma d/N!).
    QTest::mouseClick(Chart().rbAllOrders, Qt::LeftButton);
    EXPECT_EQ(Chart().swViews->currentWidget(), Chart().cvAllOrders);
    EXPECT_FALSE(Chart().cbOrder->isEnabled());
    EXPECT_EQ(Chart().DefaultFileName(), "Grafikon.png");
    const QChartView& all = *Chart().cvAllOrders;
    QLineSeries* line = LineNamed(all, QStringLiteral("N = %1").arg(N));
    if (N == 1) {
        EXPECT_EQ(line, nullptr);
        return;
    }
    ASSERT_NE(line, nullptr);
    QString allDescription = QStringLiteral("A standardizált eloszlások és a standard normális sűrűség");
    for (int order = 2; order <= 10; ++order)
        allDescription += QStringLiteral("\nN = %1: %2 pont").arg(order).arg(order * (order - 1) / 2 + 1);
    allDescription += QStringLiteral("\nStandard normális sűrűség: %1 pont")
                          .arg(LineNamed(all, "Standard normális sűrűség")->count());
    EXPECT_EQ(all.accessibleDescription(), allDescription);
    const QList<QPointF> points = line->points();
    ASSERT_EQ(points.size(), static_cast<qsizetype>(counts.size()));
    for (std::size_t k = 0; k < counts.size(); ++k) {
        EXPECT_NEAR(points[static_cast<qsizetype>(k)].x(), (k - mean) / sigma, 1e-12) << "k = " << k;
        EXPECT_NEAR(points[static_cast<qsizetype>(k)].y(), sigma * counts[k] / permutations, 1e-12) << "k = " << k;
    }
}

std::vector<OrderRow> OrderRows()
{
    std::vector<OrderRow> rows;
    for (int N = 1; N <= 10; ++N)
        rows.push_back({.name = "N" + std::to_string(N), .N = N});
    return rows;
}
INSTANTIATE_TEST_SUITE_P(Orders, GrafikonSeries, testing::ValuesIn(OrderRows()), kalvo_test::RowName{});

// The chart is made without a curve (order 1 has none) and first shown at
// order 10: the curve's legend entry comes back with its label, beside the
// bars' own.
TEST_F(Grafikon, TheCurvesLegendEntryComesBackBesideTheBars)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    QCoreApplication::processEvents();
    QChartView& one = *Chart().cvOneOrder;
    one.grab(); // lays the scene out as drawing it does

    QList<QRectF> labels;
    for (const QString& name : {QStringLiteral("Relatív gyakoriság"), QStringLiteral("Normális sűrűség")}) {
        SCOPED_TRACE(name.toStdString());
        QGraphicsTextItem* label = nullptr;
        for (QGraphicsItem* item : one.scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (text && text->toPlainText() == name && one.chart()->legend()->isAncestorOf(text))
                label = text;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        labels << label->sceneBoundingRect();
    }
    EXPECT_FALSE(labels[0].intersects(labels[1])) << "the two legend labels overlap";
}

TEST_F(Grafikon, TheStandardisedViewListsTheOrdersInTurnUnderTheStandardNormal)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(Chart().rbAllOrders, Qt::LeftButton);

    QStringList names;
    for (QAbstractSeries* series : Chart().cvAllOrders->chart()->series())
        names << series->name();
    QStringList expected;
    for (int N = 2; N <= 10; ++N)
        expected << QStringLiteral("N = %1").arg(N);
    expected << "Standard normális sűrűség";
    EXPECT_EQ(names, expected);

    // Nine different colours, one for each order.
    QSet<QRgb> colours;
    for (int N = 2; N <= 10; ++N)
        colours.insert(LineNamed(*Chart().cvAllOrders, QStringLiteral("N = %1").arg(N))->pen().color().rgb());
    EXPECT_EQ(colours.size(), 9);

    const QList<QPointF> normal = LineNamed(*Chart().cvAllOrders, "Standard normális sűrűség")->points();
    ASSERT_GE(normal.size(), 50);
    // It reaches past the farthest point of order 10, (0 - 22.5)/sqrt(31.25).
    EXPECT_LT(normal.front().x(), -22.5 / std::sqrt(31.25));
    EXPECT_GT(normal.back().x(), 22.5 / std::sqrt(31.25));
    for (const QPointF& p : normal)
        EXPECT_NEAR(p.y(), ref::Density(p.x()), 1e-15) << "z = " << p.x();
}
