// The chart's views of the limit theorem: one order's distribution function against the normal
// one, and every order's distances to the normal on log-log axes.
#include "ChartLimitViews.h"

#include "ChartFigures.h"
#include "ChartParts.h"
#include "ChartViewPicture.h"
#include "LimitViews.h"
#include "NumberText.h"
#include "OrderColours.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

// The header's extern declarations give these two names external linkage; a const at namespace
// scope would otherwise be local to this source.
const QString FunctionText = QStringLiteral("Eloszlásfüggvény");
const QString ConvergenceText = QStringLiteral("Konvergencia");

namespace {

const QString StepsName = QStringLiteral("Pontos eloszlásfüggvény");
const QString NormalFunctionName = QStringLiteral("Normális eloszlásfüggvény");
const QString GapName = QStringLiteral("Legnagyobb eltérés");
// Reads the same as GapName but names another thing: the line of distances over all orders, not
// the segment drawn at one k.
const QString DistanceName = QStringLiteral("Legnagyobb eltérés");
const QString CorrectedName = QStringLiteral("Folytonossági korrekcióval");

// The logarithmic counterpart of MakeAxis. It needs no tick step, as the ticks fall on the powers
// of base. The axis joins the chart here, before AddLine attaches a series to it.
QLogValueAxis* MakeLogAxis(const QString& title, const char* labelFormat, double base, Qt::Alignment alignment,
                           QChart* chart)
{
    auto* axis = new QLogValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QString::fromLatin1(labelFormat));
    axis->setBase(base);
    chart->addAxis(axis, alignment);
    return axis;
}

} // namespace

// Builds both charts with empty lines; DrawFunction and DrawConvergence fill them and ApplyColours
// gives them their pens. Axes come before lines because AddLine attaches each line to its axes at
// once. The separator is kept beside the locale because the gap's label and the slopes are
// formatted here as plain text, which the charts' locale does not reach.
ChartLimitViews::ChartLimitViews(const QLocale& locale, const std::string& decimalSeparator, QWidget* parent)
    : m_decimalSeparator(decimalSeparator)
{
    QChart* function = MakeChart(locale, Qt::AlignBottom);
    m_functionX = MakeAxis(QStringLiteral("Inverziók száma (k)"), "%.0f", Qt::AlignBottom, function);
    m_functionY = MakeAxis(QStringLiteral("Eloszlásfüggvény"), "%.1f", Qt::AlignLeft, function);
    m_steps = AddLine(StepsName, function, m_functionX, m_functionY);
    m_normalFunction = AddLine(NormalFunctionName, function, m_functionX, m_functionY);
    // The gap over both curves, its value written at its upper end.
    m_gap = AddLine(GapName, function, m_functionX, m_functionY);
    m_gap->setPointsVisible(true);
    m_gap->setMarkerSize(5);
    cvFunction = MakeChartView(QStringLiteral("cvFunction"), FunctionText, function, parent);

    QChart* convergence = MakeChart(locale, Qt::AlignBottom);
    m_convergenceX = MakeLogAxis(QStringLiteral("Rend (N)"), "%.0f", 2, Qt::AlignBottom, convergence);
    m_convergenceY = MakeLogAxis(QStringLiteral("Eltérés a normálistól"), "%.3g", 10, Qt::AlignLeft, convergence);
    // Eight marks between two decades stand for 2 to 9 times the lower one.
    m_convergenceY->setMinorTickCount(8);
    // The position in m_distances carries meaning: 0 and 1 are the measured distances, 2 and 3 the
    // lines fitted to them. The fitted ones stay nameless until DrawConvergence knows their
    // slopes.
    const QString names[] = {DistanceName, CorrectedName, QString(), QString()};
    for (std::size_t i = 0; i < m_distances.size(); ++i)
        m_distances[i] = AddLine(names[i], convergence, m_convergenceX, m_convergenceY);
    // Marks go on the measured points only; a fitted line has just its two ends.
    for (QLineSeries* points : {m_distances[0], m_distances[1]}) {
        points->setPointsVisible(true);
        points->setMarkerSize(3);
    }
    cvConvergence = MakeChartView(QStringLiteral("cvConvergence"), ConvergenceText, convergence, parent);
}

// Fills the view for order N. With N = 0 only the title and the description change, so the lines
// keep whatever they held. With N = 1 the steps stand alone, without the normal curve and the gap.
void ChartLimitViews::DrawFunction(int N, const OrderSource& source)
{
    QChart* function = cvFunction->chart();
    if (N == 0) {
        function->setTitle(QStringLiteral("Még nincs kiszámított rend"));
        cvFunction->setAccessibleDescription(function->title());
        return;
    }
    const DistributionFunctionView view = DistributionFunctionOf(N, source.counts);
    m_steps->replace(ToPoints(view.steps));
    // The one permutation of order 1 has 0 inversions, so there is no spread from which a normal
    // curve could be made.
    const bool normal = N > 1;
    m_normalFunction->replace(ToPoints(normal ? view.normalCurve : std::vector<ChartPoint>()));
    const LargestGap& gap = view.gap;
    // The lower end first: its label stays off, the upper one names D_N.
    const double low = std::min(gap.distributionValue, gap.normalValue);
    const double high = std::max(gap.distributionValue, gap.normalValue);
    // A vertical segment at the k of the largest gap. With values 0.62 and 0.58 at k = 7 it runs
    // from (7, 0.58) to (7, 0.62), so point 0 is the lower end whichever function is the larger.
    m_gap->replace(normal ? QList<QPointF>{{double(gap.k), low}, {double(gap.k), high}} : QList<QPointF>());
    const QString label =
        QStringLiteral("D = %1").arg(QString::fromStdString(FixedText(gap.distance, 4, m_decimalSeparator)));
    // The format has no @xPoint or @yPoint, so each labelled point would show this same text;
    // hence the lower end's label is switched off on its own below.
    m_gap->setPointLabelsFormat(label);
    m_gap->setPointLabelsVisible(normal);
    // Lets the label run past the plot area instead of being cut where the gap lies near an edge.
    m_gap->setPointLabelsClipping(false);
    if (normal)
        m_gap->setPointConfiguration(0, QXYSeries::PointConfiguration::LabelVisibility, false);
    for (QLineSeries* line : {m_normalFunction, m_gap}) {
        line->setVisible(normal);
        HideFromLegend(function, line, !normal);
    }

    // The largest number of inversions in order N: 45 for N = 10. The axis then runs from -1 to
    // 46, with room for the function's 0 before the first step and its 1 after the last, and the
    // tick step is chosen for that width of 47.
    const int M = N * (N - 1) / 2;
    SetAxis(m_functionX, -1, M + 1, N <= LargestBarOrder ? TickStep(M + 2) : WideTickStep(M + 2));
    SetAxis(m_functionY, 0, 1, 0.2);
    function->setTitle(TitleLines(source.title));
    std::vector<DrawnSeries> drawn = {{.name = StepsName.toStdString(), .points = view.steps.size()}};
    if (normal) {
        drawn.push_back({.name = NormalFunctionName.toStdString(), .points = view.normalCurve.size()});
        // The label goes into the description too, so that the gap's value can be had without
        // seeing the chart.
        drawn.push_back({.name = (GapName + QStringLiteral(", ") + label).toStdString(), .points = 2});
    }
    cvFunction->setAccessibleDescription(QString::fromStdString(ChartDescription(source.title, drawn)));
}

// Redraws the view from table: the two measured lines, their fits, the title with the slopes and
// the axis ranges. The fits must be named before the description is put together at the end, which
// reads the names back from the series.
void ChartLimitViews::DrawConvergence(LimitTable& table)
{
    QChart* convergence = cvConvergence->chart();
    const ConvergenceView view = ConvergenceOf(table, LargestLimitOrder);
    QList<QPointF> distances;
    QList<QPointF> corrected;
    // Starts at the top of the vertical axis and only goes down.
    double smallest = 1;
    for (const ConvergencePoint& point : view.points) {
        distances.append({double(point.N), point.distance});
        // A distance of 0 has no place on a logarithmic axis.
        if (point.corrected > 0)
            corrected.append({double(point.N), point.corrected});
        // A corrected distance of 0 counts as 1 here, so it can't win: 0.05 and 0 leave 0.05. A 0
        // would send the logarithm below to minus infinity.
        smallest = std::min({smallest, point.distance, point.corrected > 0 ? point.corrected : 1.0});
    }
    m_distances[0]->replace(distances);
    m_distances[1]->replace(corrected);
    std::string slopes;
    const std::optional<LogLogLine> lines[] = {view.distanceLine, view.correctedLine};
    const char* fitted[] = {"Illesztett egyenes", "Illesztett egyenes korrekcióval"};
    // Fit i belongs to measured line i and is kept two places further on in m_distances. Without a
    // fit its line is emptied and its slope is written as "-".
    for (std::size_t i = 0; i < 2; ++i) {
        QLineSeries* fit = m_distances[i + 2];
        const std::optional<LogLogLine>& line = lines[i];
        // Two ends are enough, as the fit is straight on these axes.
        fit->replace(
            line ? QList<QPointF>{{double(line->from), line->At(line->from)}, {double(line->to), line->At(line->to)}}
                 : QList<QPointF>());
        const std::string slope = line ? FixedText(line->slope, 2, m_decimalSeparator) : std::string("-");
        fit->setName(QString::fromStdString(std::string(fitted[i]) + ", meredekség " + slope));
        // The name with the slope is for the description; the legend leaves it out, and the title
        // shows the slopes.
        HideFromLegend(convergence, fit, true);
        slopes += i == 0 ? slope : " (folytonossági korrekcióval: " + slope + ")";
    }
    const int from = view.distanceLine ? view.distanceLine->from : 0;
    const std::string title = "Eltérés a normálistól, log-log skálán; meredekség N = " + DecimalText(from) + "-"
                              + DecimalText(LargestLimitOrder) + " között: " + slopes;
    convergence->setTitle(TitleLines(title));
    // Ticks in base 2 start on the first order shown: 2, 4, 8 and so on.
    m_convergenceX->setRange(2, LargestLimitOrder);
    // A little below the decade, whose label would fall off the axis by rounding.
    m_convergenceY->setRange(std::pow(10.0, std::floor(std::log10(smallest))) * 0.999, 1);
    std::vector<DrawnSeries> drawn;
    for (QLineSeries* line : m_distances)
        drawn.push_back({.name = line->name().toStdString(), .points = static_cast<std::size_t>(line->count())});
    cvConvergence->setAccessibleDescription(QString::fromStdString(ChartDescription(title, drawn)));
}

// Sets the pens after the theme has been applied to the charts, then hides again the legend
// entries that the theme brought back. The normal density's colour also serves the corrected
// distances.
void ChartLimitViews::ApplyColours(const QColor& order, bool dark, const QColor& text)
{
    const QColor normal = ToQColor(DensityColour(dark));
    m_steps->setPen(QPen(order, 2));
    m_normalFunction->setPen(QPen(normal, 2));
    m_gap->setPen(QPen(text, 2.5));
    m_gap->setColor(text);
    m_gap->setPointLabelsColor(text);
    m_distances[0]->setPen(QPen(order, OrderLineWidth));
    m_distances[1]->setPen(QPen(normal, OrderLineWidth));
    // Over the points they are fitted to, in the text's colour.
    m_distances[2]->setPen(QPen(text, 1.5, Qt::DashLine));
    m_distances[3]->setPen(QPen(text, 1.5, Qt::DashLine));
    // The theme shows every series in the legend again.
    for (QLineSeries* fit : {m_distances[2], m_distances[3]})
        HideFromLegend(cvConvergence->chart(), fit, true);
    // DrawFunction left its choice in the lines' visibility, so no separate flag is needed here.
    for (QLineSeries* line : {m_normalFunction, m_gap})
        HideFromLegend(cvFunction->chart(), line, !line->isVisible());
}

void ChartLimitViews::ApplyLabelFont(const QFont& text)
{
    m_gap->setPointLabelsFont(text);
}
