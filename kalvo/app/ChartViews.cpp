#include "ChartViews.h"

#include "ChartFigures.h"
#include "DistributionChart.h"
#include "KalvoFonts.h"
#include "NumberText.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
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

// A locale that writes numbers with separator, for the axes (which locale,
// FirstWithSeparator says); grouping is left off, as everywhere else in the
// program.
QLocale LocaleWithSeparator(const QString& separator)
{
    QList<QLocale> candidates = {QLocale::system(), QLocale::c()};
    candidates += QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    std::vector<std::string> separators;
    separators.reserve(static_cast<std::size_t>(candidates.size()));
    for (const QLocale& locale : candidates)
        separators.push_back(locale.decimalPoint().toStdString());
    const std::optional<std::size_t> found = FirstWithSeparator(separators, separator.toStdString());
    QLocale locale = found ? candidates[static_cast<qsizetype>(*found)] : QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QList<QPointF> ToPoints(const std::vector<ChartPoint>& points)
{
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& point : points)
        list.append(QPointF(point.x, point.y));
    return list;
}

QValueAxis* MakeAxis(const QString& title, const char* labelFormat, Qt::Alignment alignment, QChart* chart)
{
    auto* axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QString::fromLatin1(labelFormat));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    chart->addAxis(axis, alignment);
    return axis;
}

void SetAxis(QValueAxis* axis, double from, double to, double step)
{
    if (StepBeforeRange(axis->min(), axis->max(), axis->tickInterval(), from, to, step)) {
        axis->setTickInterval(step);
        axis->setRange(from, to);
    } else {
        axis->setRange(from, to);
        axis->setTickInterval(step);
    }
}

QChart* MakeChart(const QLocale& locale, Qt::Alignment legend)
{
    auto* chart = new QChart();
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(legend);
    chart->setBackgroundRoundness(0);
    // The background fills the whole view, with no frame of the window's
    // colour around it.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    return chart;
}

QChartView* MakeView(const QString& name, const QString& accessibleName, QChart* chart, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

Rgb ToRgb(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void HideFromLegend(QChart* chart, QLineSeries* series, bool hidden)
{
    bool changed = false;
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        changed = changed || marker->isVisible() == hidden;
        marker->setVisible(!hidden);
    }
    // The legend does not lay itself out again when a marker comes back, and
    // would draw it over its neighbour without its label.
    if (changed && chart->legend()->layout())
        chart->legend()->layout()->invalidate();
}

} // namespace

ChartViews::ChartViews(const QString& decimalSeparator, QWidget* parent)
    : m_decimalSeparator(decimalSeparator.toStdString())
{
    const QLocale locale = LocaleWithSeparator(decimalSeparator);

    m_oneOrder = MakeChart(locale, Qt::AlignBottom);
    auto* bars = new QBarSeries(m_oneOrder);
    m_bars = new QBarSet(BarsName, bars);
    bars->append(m_bars);
    bars->setBarWidth(0.9);
    m_curve = new QLineSeries(m_oneOrder);
    m_curve->setName(CurveName);
    m_oneOrder->addSeries(bars);
    m_oneOrder->addSeries(m_curve);
    m_oneOrderX = MakeAxis(QStringLiteral("Inverziók száma (k)"), "%.0f", Qt::AlignBottom, m_oneOrder);
    m_oneOrderY = MakeAxis(QStringLiteral("Relatív gyakoriság"), "%.2f", Qt::AlignLeft, m_oneOrder);
    for (QAbstractSeries* series : m_oneOrder->series()) {
        series->attachAxis(m_oneOrderX);
        series->attachAxis(m_oneOrderY);
    }
    cvOneOrder = MakeView(QStringLiteral("cvOneOrder"), OneOrderText, m_oneOrder, parent);

    m_allOrders = MakeChart(locale, Qt::AlignRight);
    m_allOrders->setTitle(AllOrdersTitle);
    m_standardNormal = new QLineSeries(m_allOrders);
    m_standardNormal->setName(StandardNormalName);
    m_allOrders->addSeries(m_standardNormal);
    m_allOrdersX =
        MakeAxis(QStringLiteral("Standardizált inverziószám, (k - μ)/σ"), "%.0f", Qt::AlignBottom, m_allOrders);
    m_allOrdersY = MakeAxis(QStringLiteral("σ · relatív gyakoriság"), "%.2f", Qt::AlignLeft, m_allOrders);
    m_standardNormal->attachAxis(m_allOrdersX);
    m_standardNormal->attachAxis(m_allOrdersY);
    cvAllOrders = MakeView(QStringLiteral("cvAllOrders"), AllOrdersText, m_allOrders, parent);
    cvAllOrders->setAccessibleDescription(AllOrdersTitle);
}

void ChartViews::DrawOrder(const ChartRecord& orders, int N)
{
    if (N == 0) {
        m_oneOrder->setTitle(QStringLiteral("Még nincs kiszámított rend"));
        cvOneOrder->setAccessibleDescription(m_oneOrder->title());
        return;
    }
    const auto order = static_cast<std::uint8_t>(N);
    const TEloszlas& dist = orders.Distribution(N);

    const std::vector<ChartPoint> bars = RelativeFrequencies(order, dist);
    QList<qreal> heights;
    heights.reserve(static_cast<qsizetype>(bars.size()));
    for (const ChartPoint& bar : bars)
        heights.append(bar.y);
    m_bars->remove(0, m_bars->count());
    m_bars->append(heights);

    const std::vector<ChartPoint> curve = NormalCurve(order);
    m_curve->replace(ToPoints(curve));
    m_curve->setVisible(!curve.empty());
    HideFromLegend(m_oneOrder, m_curve, curve.empty());

    const int M = MaxInversions(order);
    SetAxis(m_oneOrderX, -0.5, M + 0.5, TickStep(M));
    const AxisScale y = YAxisScale(std::max(LargestY(bars), LargestY(curve)));
    SetAxis(m_oneOrderY, 0, y.top, y.step);

    // The title is too long for one line of a window this wide; it breaks
    // after its first part (a chart title is rich text).
    const std::string title = ChartTitle(order, dist, m_decimalSeparator);
    m_oneOrder->setTitle(QString::fromStdString(title).replace(QStringLiteral("; "), QStringLiteral(";<br>")));
    std::vector<DrawnSeries> drawn = {{.name = BarsName.toStdString(), .points = bars.size()}};
    if (!curve.empty())
        drawn.push_back({.name = CurveName.toStdString(), .points = curve.size()});
    cvOneOrder->setAccessibleDescription(QString::fromStdString(ChartDescription(title, drawn)));
}

void ChartViews::DrawAllOrders(const ChartRecord& orders)
{
    // The lines keep the order of N in the legend: when an order comes that
    // has no line yet, the lines of the orders above it are put back after it.
    bool reorder = false;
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
            m_allOrders->removeSeries(m_standardised[n]);
        }
        if (reorder) {
            m_allOrders->addSeries(m_standardised[n]);
            m_standardised[n]->attachAxis(m_allOrdersX);
            m_standardised[n]->attachAxis(m_allOrdersY);
        }
        // After adding: the theme gives a new series its own colour, and
        // keeps a colour once set.
        if (added)
            m_standardised[n]->setPen(QPen(ToQColor(OrderColour(N, m_dark)), OrderLineWidth));
    }
    if (reorder) {
        // The standard normal density drawn over the orders and listed last.
        m_allOrders->removeSeries(m_standardNormal);
        m_allOrders->addSeries(m_standardNormal);
        m_standardNormal->attachAxis(m_allOrdersX);
        m_standardNormal->attachAxis(m_allOrdersY);
    }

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
        reach = std::max(reach, -points.front().x);
        largest = std::max(largest, LargestY(points));
    }
    const double to = StandardisedAxisEnd(reach);
    const std::vector<ChartPoint> normal = StandardNormalCurve(-to, to);
    m_standardNormal->replace(ToPoints(normal));
    drawn.push_back({.name = StandardNormalName.toStdString(), .points = normal.size()});
    cvAllOrders->setAccessibleDescription(
        QString::fromStdString(ChartDescription(AllOrdersTitle.toStdString(), drawn)));
    SetAxis(m_allOrdersX, -to, to, 1);
    const AxisScale y = YAxisScale(largest);
    SetAxis(m_allOrdersY, 0, y.top, y.step);
}

void ChartViews::ApplyColours(const QPalette& colours)
{
    // The charts stand on the palette's base colour.
    const bool dark = IsDarkBackground(ToRgb(colours.color(QPalette::Base)));
    m_dark = dark;
    // The text colour that goes with the base colour the charts stand on.
    const QColor text = colours.color(QPalette::Text);
    const QColor ground = colours.color(QPalette::Base);
    for (QChart* chart : {m_oneOrder, m_allOrders}) {
        // The theme sets grid lines and fonts for the kind of background; the
        // background and every text then come from the palette itself.
        chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
        // Qt Charts writes in the application's font, which a platform theme
        // replaces (and a larger one cuts the axes' numbers): the program's
        // own, as the window's controls have it.
        const QFont font = KalvoUiFont();
        chart->setTitleFont(font);
        chart->legend()->setFont(font);
        for (QAbstractAxis* axis : chart->axes()) {
            axis->setLabelsFont(font);
            axis->setTitleFont(font);
        }
        chart->setBackgroundBrush(ground);
        chart->setTitleBrush(text);
        chart->legend()->setLabelColor(text);
        for (QAbstractAxis* axis : chart->axes()) {
            axis->setLabelsColor(text);
            axis->setTitleBrush(text);
        }
    }
    m_bars->setColor(dark ? QColor(0x5B, 0x9B, 0xD5) : QColor(0x4A, 0x7E, 0xBB));
    m_bars->setBorderColor(ground);
    m_curve->setPen(QPen(ToQColor(DensityColour(dark)), 2.5));
    for (int N = 2; N <= 10; ++N) {
        if (QLineSeries* series = m_standardised[static_cast<std::size_t>(N)])
            series->setPen(QPen(ToQColor(OrderColour(N, dark)), OrderLineWidth));
    }
    // In a colour of its own, thicker, drawn over the orders: the limit
    // they converge to.
    m_standardNormal->setPen(QPen(ToQColor(DensityColour(dark)), DensityLineWidth));
    // The theme shows every series in the legend again.
    if (m_curve->points().isEmpty())
        HideFromLegend(m_oneOrder, m_curve, true);
}
