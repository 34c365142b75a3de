/*
 * Fills the chart window's four views: one order's frequencies, all orders standardised, and the
 * two limit views, whose drawing is passed on to ChartLimitViews. The constructor builds the
 * charts with their axes and lasting series, and the Draw methods then replace the data in them,
 * taking counts from the record or from the shared limit table. Colours and fonts are applied
 * separately and remembered, because a theme resets fonts and legend entries that must then be put
 * back, and because lines made later need the current colours. Legend entries are kept in step
 * with the visible series throughout.
 */
#include "ChartViews.h"

#include "ChartFigures.h"
#include "ChartLook.h"
#include "ChartParts.h"
#include "ChartViewPicture.h"
#include "DistributionChart.h"
#include "KalvoFonts.h"
#include "NumberText.h"
#include "OrderColours.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLocale>
#include <QPalette>
#include <QValueAxis>

#include <algorithm>
#include <vector>

const QString OneOrderText = QStringLiteral("Egy rend");
const QString AllOrdersText = QStringLiteral("Összes rend, standardizálva");

namespace {

const QString BarsName = QStringLiteral("Relatív gyakoriság");
const QString CurveName = QStringLiteral("Normális sűrűség");
const QString StandardNormalName = QStringLiteral("Standard normális sűrűség");
const QString AllOrdersTitle = QStringLiteral("A standardizált eloszlások és a standard normális sűrűség");

} // namespace

// Builds the charts before any data exists. Both limit views get the same locale and separator as
// the charts here, so numbers look alike in all four, and their view pointers are copied into this
// class's own members for the window to use.
ChartViews::ChartViews(const QString& decimalSeparator, QWidget* parent)
    : m_decimalSeparator(decimalSeparator.toStdString()), m_textFont(KalvoUiFont()), m_titleFont(KalvoUiFont())
{
    const QLocale locale = LocaleWithSeparator(decimalSeparator);

    m_oneOrder = MakeChart(locale, Qt::AlignBottom);
    auto* bars = new QBarSeries(m_oneOrder);
    m_barSeries = bars;
    m_bars = new QBarSet(BarsName, bars);
    bars->append(m_bars);
    // Nine tenths of the unit between two values of k, which leaves a narrow space between bars.
    bars->setBarWidth(0.9);
    // Orders past LargestBarOrder: a filled line, which draws thousands of
    // frequencies at once where as many bars would each be an item.
    m_area = new QAreaSeries(m_oneOrder);
    // With an upper line only, the area is filled down to the bottom of the plot.
    m_area->setUpperSeries(new QLineSeries(m_area));
    m_area->setName(BarsName);
    m_area->setVisible(false);
    m_curve = new QLineSeries(m_oneOrder);
    m_curve->setName(CurveName);
    // Series are drawn in the order they are added, so the normal curve comes last to lie over the
    // bars and the area.
    m_oneOrder->addSeries(bars);
    m_oneOrder->addSeries(m_area);
    m_oneOrder->addSeries(m_curve);
    m_oneOrderX = MakeAxis(QStringLiteral("Inverziók száma (k)"), "%.0f", Qt::AlignBottom, m_oneOrder);
    m_oneOrderY = MakeAxis(QStringLiteral("Relatív gyakoriság"), "%.2f", Qt::AlignLeft, m_oneOrder);
    // Bars, area and curve share one pair of axes. A bar set's value at index i stands at x = i,
    // so the index serves as k and the curve fits over the bars.
    for (QAbstractSeries* series : m_oneOrder->series()) {
        series->attachAxis(m_oneOrderX);
        series->attachAxis(m_oneOrderY);
    }
    cvOneOrder = MakeChartView(QStringLiteral("cvOneOrder"), OneOrderText, m_oneOrder, parent);

    m_allOrders = MakeChart(locale, Qt::AlignRight);
    m_allOrders->setTitle(AllOrdersTitle);
    m_allOrdersX =
        MakeAxis(QStringLiteral("Standardizált inverziószám, (k - μ)/σ"), "%.0f", Qt::AlignBottom, m_allOrders);
    m_allOrdersY = MakeAxis(QStringLiteral("σ · relatív gyakoriság"), "%.2f", Qt::AlignLeft, m_allOrders);
    m_standardNormal = AddLine(StandardNormalName, m_allOrders, m_allOrdersX, m_allOrdersY);
    cvAllOrders = MakeChartView(QStringLiteral("cvAllOrders"), AllOrdersText, m_allOrders, parent);
    cvAllOrders->setAccessibleDescription(AllOrdersTitle);
    m_limit.emplace(locale, m_decimalSeparator, parent);
    cvFunction = m_limit->cvFunction;
    cvConvergence = m_limit->cvConvergence;
}

// N = 0 passes an empty source, as there is no order to look up; the view then shows its message
// only.
void ChartViews::DrawFunction(const ChartRecord& orders, int N)
{
    m_limit->DrawFunction(N, N == 0 ? OrderSource() : SourceOf(orders, N));
}

void ChartViews::DrawConvergence()
{
    m_limit->DrawConvergence(m_table);
}

// Draws order N as bars or as a filled line, with its normal curve. N = 0 changes only the title
// and the description and returns before the counts are touched.
void ChartViews::DrawOrder(const ChartRecord& orders, int N)
{
    if (N == 0) {
        m_oneOrder->setTitle(QStringLiteral("Még nincs kiszámított rend"));
        cvOneOrder->setAccessibleDescription(m_oneOrder->title());
        return;
    }
    // The core's functions take the order in 8 bits, so N must not exceed 255.
    const auto order = static_cast<std::uint8_t>(N);
    // Up to order 10 the record's counts, as the main window computed them;
    // past it the core's, which no window has shown.
    const bool recorded = N <= 10 && orders.Has(N);
    std::vector<ChartPoint> bars;
    std::string title;
    if (recorded) {
        bars = RelativeFrequencies(order, orders.Distribution(N));
        title = ChartTitle(order, orders.Distribution(N), m_decimalSeparator);
    } else {
        const std::vector<BigCount> counts = m_table.Distribution(N);
        bars = LimitRelativeFrequencies(counts);
        title = LimitChartTitle(m_table.Figures(N), ExactFactorial(N), m_decimalSeparator);
    }
    // This one choice also decides the tick steps, the scale of the y axis and the decimals of its
    // labels, so all of them must follow the same flag.
    const bool asBars = N <= LargestBarOrder;
    ShowFrequencies(bars, asBars);

    const std::vector<ChartPoint> curve = NormalCurve(order);
    m_curve->replace(ToPoints(curve));
    // An order without a normal curve gives no points; the series and its legend entry then go
    // together.
    m_curve->setVisible(!curve.empty());
    HideFromLegend(m_oneOrder, m_curve, curve.empty());

    const int M = N * (N - 1) / 2;
    // For N = 10, M is 45 and the axis runs from -0.5 to 45.5. The half unit at each end shows the
    // outer bars whole, as the first one reaches from -0.45 to 0.45.
    SetAxis(m_oneOrderX, -0.5, M + 0.5, asBars ? TickStep(M) : WideTickStep(M));
    // Taken over both series, for the curve may rise above the highest bar.
    const double largest = std::max(LargestY(bars), LargestY(curve));
    const AxisScale y = asBars ? YAxisScale(largest) : FineYAxisScale(largest);
    // The argument replaces %1 only, so 2 decimals give the format "%.2f". Past the bars the
    // frequencies are small, and the decimals follow the step so that neighbouring labels differ.
    m_oneOrderY->setLabelFormat(QStringLiteral("%.%1f").arg(asBars ? 2 : StepDecimals(y.step)));
    SetAxis(m_oneOrderY, 0, y.top, y.step);

    // The title is too long for one line of a window this wide; it breaks
    // after its first part (a chart title is rich text).
    m_oneOrder->setTitle(TitleLines(title));
    std::vector<DrawnSeries> drawn = {{.name = BarsName.toStdString(), .points = bars.size()}};
    if (!curve.empty())
        drawn.push_back({.name = CurveName.toStdString(), .points = curve.size()});
    // Uses the title as it was made, not the one from TitleLines, whose line breaks are markup for
    // the chart.
    cvOneOrder->setAccessibleDescription(QString::fromStdString(ChartDescription(title, drawn)));
}

// Shows points in one of the two forms and empties the other, so no old data stays behind in the
// hidden series. Visibility and legend entry are switched together, and ApplyColours later reads
// the visibility to restore the legend.
void ChartViews::ShowFrequencies(const std::vector<ChartPoint>& points, bool asBars)
{
    QList<qreal> heights;
    if (asBars) {
        heights.reserve(static_cast<qsizetype>(points.size()));
        for (const ChartPoint& bar : points)
            heights.append(bar.y);
    }
    // The set is emptied first because append would add the new heights after those of the
    // previous order.
    m_bars->remove(0, m_bars->count());
    m_bars->append(heights);
    m_barSeries->setVisible(asBars);
    m_area->upperSeries()->replace(asBars ? QList<QPointF>() : ToPoints(points));
    m_area->setVisible(!asBars);
    HideFromLegend(m_oneOrder, m_barSeries, !asBars);
    HideFromLegend(m_oneOrder, m_area, asBars);
}

// Chooses between the record and the limit table by the same rule as DrawOrder, so that both views
// of an order show the same counts under the same title. The recorded counts are copied from k = 0
// to the largest possible inversion number.
OrderSource ChartViews::SourceOf(const ChartRecord& orders, int N)
{
    OrderSource source;
    if (N <= 10 && orders.Has(N)) {
        const TEloszlas& dist = orders.Distribution(N);
        const auto order = static_cast<std::uint8_t>(N);
        for (int k = 0; k <= MaxInversions(order); ++k)
            source.counts.emplace_back(dist[static_cast<std::size_t>(k)]);
        source.title = ChartTitle(order, dist, m_decimalSeparator);
    } else {
        source.counts = m_table.Distribution(N);
        source.title = LimitChartTitle(m_table.Figures(N), ExactFactorial(N), m_decimalSeparator);
    }
    return source;
}

// Works in two passes: the first creates missing lines and settles their order in the legend, the
// second fills every recorded order's line and finds the axis ranges. The second relies on the
// first having made a line for each recorded order.
void ChartViews::DrawAllOrders(const ChartRecord& orders)
{
    // The lines keep the order of N in the legend: when an order comes that
    // has no line yet, the lines of the orders above it are put back after it.
    bool reorder = false;
    // If 3 and 5 have lines and 4 arrives, 3 stays as it is, 4 is made and added, and 5 is taken
    // out and added again behind it.
    for (int N = 2; N <= 10; ++N) {
        const auto n = static_cast<std::size_t>(N);
        if (!orders.Has(N))
            continue;
        const bool added = !m_standardised[n];
        if (added) {
            m_standardised[n] = new QLineSeries(m_allOrders);
            m_standardised[n]->setName(QStringLiteral("N = %1").arg(N));
            m_standardised[n]->setPointsVisible(true);
            m_standardised[n]->setMarkerSize(3);
            reorder = true;
        } else if (reorder) {
            // Removing a series hands its ownership back without deleting it, so the pointer stays
            // good, but its axes are detached; AddSeries attaches them again.
            m_allOrders->removeSeries(m_standardised[n]);
        }
        if (reorder)
            AddSeries(m_allOrders, m_standardised[n], m_allOrdersX, m_allOrdersY);
        // After adding: the theme gives a new series its own colour, and
        // keeps a colour once set.
        if (added)
            m_standardised[n]->setPen(QPen(ToQColor(DistinctOrderColour(N, m_dark)), OrderLineWidth));
    }
    if (reorder) {
        // The standard normal density drawn over the orders and listed last.
        m_allOrders->removeSeries(m_standardNormal);
        AddSeries(m_allOrders, m_standardNormal, m_allOrdersX, m_allOrdersY);
    }

    // Filled in by the loop: the farthest standardised value from 0 and the highest point, the
    // latter starting from the normal density's peak of about 0.399 so that its curve always fits.
    double reach = 0;
    double largest = StandardNormalDensity(0);
    std::vector<DrawnSeries> drawn;
    for (int N = 2; N <= 10; ++N) {
        if (!orders.Has(N))
            continue;
        const std::vector<ChartPoint> points = StandardisedPoints(static_cast<std::uint8_t>(N), orders.Distribution(N));
        QLineSeries* line = m_standardised[static_cast<std::size_t>(N)];
        line->replace(ToPoints(points));
        drawn.push_back({.name = line->name().toStdString(), .points = points.size()});
        // The leftmost point is enough, as inversion numbers are distributed symmetrically about
        // their mean. For N = 2 the values 0 and 1 with mean 0.5 and deviation 0.5 become -1 and
        // 1, a reach of 1. From order 2 up there are at least two points, so front() has one to
        // return.
        reach = std::max(reach, -points.front().x);
        largest = std::max(largest, LargestY(points));
    }
    const double to = StandardisedAxisEnd(reach);
    // Made only now because the curve spans the whole axis, whose end depends on the orders drawn.
    const std::vector<ChartPoint> normal = StandardNormalCurve(-to, to);
    m_standardNormal->replace(ToPoints(normal));
    drawn.push_back({.name = StandardNormalName.toStdString(), .points = normal.size()});
    cvAllOrders->setAccessibleDescription(
        QString::fromStdString(ChartDescription(AllOrdersTitle.toStdString(), drawn)));
    SetAxis(m_allOrdersX, -to, to, 1);
    const AxisScale y = YAxisScale(largest);
    SetAxis(m_allOrdersY, 0, y.top, y.step);
}

// Recolours all four charts from one palette. The theme has to come first, since it replaces the
// series' colours, the fonts and the legend entries; everything after it puts back what this class
// wants.
void ChartViews::ApplyColours(const QPalette& colours)
{
    // The charts stand on the palette's base colour.
    const bool dark = IsDarkBackground(ToRgb(colours.color(QPalette::Base)));
    // Kept for DrawAllOrders, which may create lines long after this call and must give them
    // colours that suit the background.
    m_dark = dark;
    // The text colour that goes with the base colour the charts stand on.
    const QColor text = colours.color(QPalette::Text);
    const QColor ground = colours.color(QPalette::Base);
    for (QChart* chart : {m_oneOrder, m_allOrders, cvFunction->chart(), cvConvergence->chart()})
        ApplyChartColours(*chart, dark, text, ground);
    m_bars->setColor(dark ? QColor(0x5B, 0x9B, 0xD5) : QColor(0x4A, 0x7E, 0xBB));
    // Borders in the background's colour separate neighbouring bars.
    m_bars->setBorderColor(ground);
    m_area->setColor(m_bars->color());
    m_area->setBorderColor(m_bars->color());
    m_curve->setPen(QPen(ToQColor(DensityColour(dark)), 2.5));
    for (int N = 2; N <= 10; ++N) {
        if (QLineSeries* series = m_standardised[static_cast<std::size_t>(N)])
            series->setPen(QPen(ToQColor(DistinctOrderColour(N, dark)), OrderLineWidth));
    }
    // In a colour of its own, thicker, drawn over the orders: the limit
    // they converge to.
    m_standardNormal->setPen(QPen(ToQColor(DensityColour(dark)), DensityLineWidth));
    // Gives the charts back the fonts last chosen, or the program's own before any choice.
    ApplyFonts(m_textFont, m_titleFont);
    // The theme shows every series in the legend again.
    if (m_curve->points().isEmpty())
        HideFromLegend(m_oneOrder, m_curve, true);
    // ShowFrequencies recorded in the visibility which of the two forms is in use.
    HideFromLegend(m_oneOrder, m_barSeries, !m_barSeries->isVisible());
    HideFromLegend(m_oneOrder, m_area, !m_area->isVisible());
    // The order's lines in the limit views take the bars' colour, so one order looks the same in
    // each.
    m_limit->ApplyColours(m_bars->color(), dark, text);
}

// Takes the same path as the screen's colours, with black on white, so m_dark changes too. The
// charts stay this way until ApplyColours is called with another palette.
void ChartViews::ApplyPaperColours()
{
    QPalette paper;
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    ApplyColours(paper);
}

// Stores the fonts before applying them, so that the next ApplyColours can restore them. The gap's
// label is set apart from the charts' fonts, as it belongs to a series.
void ChartViews::ApplyFonts(const QFont& text, const QFont& title)
{
    m_textFont = text;
    m_titleFont = title;
    // Qt Charts writes in the application's font, which a platform theme
    // replaces: the program's own, whose size the window chooses.
    for (QChart* chart : {m_oneOrder, m_allOrders, cvFunction->chart(), cvConvergence->chart()})
        ApplyChartFonts(*chart, text, title);
    m_limit->ApplyLabelFont(text);
}
