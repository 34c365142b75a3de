/*
 * Builds two Qt charts from figures computed elsewhere. The constructors create series, axes and
 * descriptions once and leave colours, pens and fonts to Restyle, which has to run after
 * construction and can run again when the look changes. A series is first added to its chart and
 * then attached to axes the chart already has. The circle's numbers are plain graphics items, not
 * points of a series, so FitToPlotArea places them anew when the plot area or the font changes.
 */
#include "GreedChartViews.h"

#include "ChartLook.h"

#include <QBrush>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

const QString WalkWeightName = QStringLiteral("Bejárás: a lépés súlya");
const QString PrimWeightName = QStringLiteral("Prim-algoritmus: az él súlya");
const QString WalkTotalName = QStringLiteral("Bejárás: eddigi hossz");
const QString PrimTotalName = QStringLiteral("Prim-algoritmus: eddigi hossz");
const QString TreeName = QStringLiteral("A minimális feszítőfa élei");
const QString WalkEdgesName = QStringLiteral("A mohó bejárás élei");
const QString VerticesName = QStringLiteral("Csúcsok");
const QString StartName = QStringLiteral("A bejárás kezdete");

// How far out of the circle the vertices' numbers stand, and how much room
// the view keeps around it for them.
constexpr double LabelRadius = 1.14;
// Has to stay larger than LabelRadius: for a vertex at distance 1 the number's centre stands at
// 1.14, which leaves 0.16 units for the outer half of its box.
constexpr double Reach = 1.3;

void SetUpChart(QChart& chart, const std::string& title)
{
    chart.setTitle(QString::fromStdString(title));
    chart.setBackgroundRoundness(0);
    chart.layout()->setContentsMargins(0, 0, 0, 0);
    chart.legend()->setAlignment(Qt::AlignBottom);
    // The legend shows each series as it is drawn: a line's colour and
    // dashes, a point's shape.
    chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    // Whole numbers written as they are, without a locale's grouping.
    chart.setLocalizeNumbers(false);
}

// Dynamic ticks count from the anchor 0 by the interval, so Top 20 with Step 5 is labelled 0, 5,
// 10, 15, 20. The chart owns the axis once it is added, but no series is measured by it until
// Attach.
QValueAxis* MakeAxis(QChart& chart, const QString& title, const TAxisScale& scale, Qt::Alignment alignment)
{
    auto* axis = new QValueAxis(&chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setRange(0, static_cast<double>(scale.Top));
    axis->setTickInterval(static_cast<double>(scale.Step));
    chart.addAxis(axis, alignment);
    return axis;
}

// Step numbers start at 1: the values 7, 3 become the points (1, 7) and (2, 3). The points go in
// by one replace before the chart knows the series, which spares an update per point. Empty values
// give a series without points.
template <typename Series, typename Value>
Series* AddSteps(QChart& chart, const QString& name, const std::vector<Value>& values)
{
    auto* series = new Series(&chart);
    series->setName(name);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        points.append(QPointF(static_cast<double>(i + 1), static_cast<double>(values[i])));
    series->replace(points);
    chart.addSeries(series);
    return series;
}

// attachAxis does nothing but return false unless series and axis are in the same chart, so
// addSeries and addAxis have to come first.
void Attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    series->attachAxis(x);
    series->attachAxis(y);
}

// Both Restyle methods call this before they style their series, so that a theme set for the whole
// chart cannot overwrite the series' own pens and markers.
void StyleTexts(QChart& chart, const TChartLook& look)
{
    ApplyChartColours(chart, look.Dark, look.Text, look.Ground);
    ApplyChartFonts(chart, look.Font, look.Font);
}

void StyleMarkers(QScatterSeries* series, const QColor& colour, QScatterSeries::MarkerShape shape, double size)
{
    series->setMarkerShape(shape);
    series->setMarkerSize(size);
    series->setColor(colour);
    series->setBorderColor(colour);
}

QPointF ToPoint(TCirclePoint point)
{
    return {point.X, point.Y};
}

} // namespace

QColor WalkColour(bool dark)
{
    return dark ? QColor(0xFF, 0x8A, 0x5C) : QColor(0xC6, 0x28, 0x28);
}

QColor PrimColour(bool dark)
{
    return dark ? QColor(0x6C, 0xC6, 0xFF) : QColor(0x15, 0x65, 0xC0);
}

// Weights and totals get an axis each because a running total outgrows the single weights: steps
// of 3, 4 and 5 give totals 3, 7 and 12, and on one scale the weights would be pressed to the
// bottom.
StepsChart::StepsChart(const TGreedChart& figures)
{
    const std::string title = StepsTitle(figures);
    SetUpChart(*this, title);
    m_walkWeights = AddSteps<QScatterSeries>(*this, WalkWeightName, figures.Walk.Weight);
    m_primWeights = AddSteps<QScatterSeries>(*this, PrimWeightName, figures.Prim.Weight);
    m_walkTotals = AddSteps<QLineSeries>(*this, WalkTotalName, figures.Walk.Total);
    m_primTotals = AddSteps<QLineSeries>(*this, PrimTotalName, figures.Prim.Total);
    QValueAxis* x = MakeAxis(*this, QStringLiteral("Lépés"), figures.Steps, Qt::AlignBottom);
    QValueAxis* weights = MakeAxis(*this, QStringLiteral("Egy lépés súlya"), figures.Weights, Qt::AlignLeft);
    QValueAxis* totals = MakeAxis(*this, QStringLiteral("Eddigi hossz"), figures.Totals, Qt::AlignRight);
    Attach(m_walkWeights, x, weights);
    Attach(m_primWeights, x, weights);
    Attach(m_walkTotals, x, totals);
    Attach(m_primTotals, x, totals);
    m_description =
        QString::fromStdString(ChartDescription(title, {
                                                           {WalkWeightName.toStdString(), figures.Walk.Weight.size()},
                                                           {PrimWeightName.toStdString(), figures.Prim.Weight.size()},
                                                           {WalkTotalName.toStdString(), figures.Walk.Total.size()},
                                                           {PrimTotalName.toStdString(), figures.Prim.Total.size()},
                                                       }));
}

void StepsChart::Restyle(const TChartLook& look)
{
    StyleTexts(*this, look);
    // Told apart by colour and by shape: the walk's points round, Prim's
    // square; the walk's total solid, Prim's dashed.
    StyleMarkers(m_walkWeights, WalkColour(look.Dark), QScatterSeries::MarkerShapeCircle, 5);
    StyleMarkers(m_primWeights, PrimColour(look.Dark), QScatterSeries::MarkerShapeRectangle, 4);
    m_walkTotals->setPen(QPen(WalkColour(look.Dark), 2.5, Qt::SolidLine));
    m_primTotals->setPen(QPen(PrimColour(look.Dark), 2.5, Qt::DashLine));
}

// Keeps its own copy of the layout, since FitToPlotArea needs the places after construction.
// Series are added from the bottom up: tree, walk, vertices, start.
CircleChart::CircleChart(const TGreedChart& figures, const TCircleLayout& circle) : m_circle(circle)
{
    const std::string title = CircleTitle(figures);
    SetUpChart(*this, title);
    m_x = new QValueAxis(this);
    m_y = new QValueAxis(this);
    addAxis(m_x, Qt::AlignBottom);
    addAxis(m_y, Qt::AlignLeft);
    // One series per tree edge, since a tree is no path; the first stands
    // for them all in the legend.
    for (const auto& [from, to] : m_circle.Tree) {
        auto* edge = new QLineSeries(this);
        edge->setName(TreeName);
        edge->append({ToPoint(m_circle.At(from)), ToPoint(m_circle.At(to))});
        addSeries(edge);
        Attach(edge, m_x, m_y);
        m_tree.push_back(edge);
    }
    // The walk is a path: one line through its vertices in step order, drawn
    // over the tree.
    m_walk = new QLineSeries(this);
    m_walk->setName(WalkEdgesName);
    for (const std::uint16_t v : m_circle.Walk)
        m_walk->append(ToPoint(m_circle.At(v)));
    addSeries(m_walk);
    Attach(m_walk, m_x, m_y);
    m_vertices = new QScatterSeries(this);
    m_vertices->setName(VerticesName);
    for (const TCirclePoint& place : m_circle.Places)
        m_vertices->append(ToPoint(place));
    addSeries(m_vertices);
    Attach(m_vertices, m_x, m_y);
    // The series is added even for an empty walk, so that Restyle can use m_start without a null
    // check.
    m_start = new QScatterSeries(this);
    m_start->setName(StartName);
    if (!m_circle.Walk.empty())
        m_start->append(ToPoint(m_circle.At(m_circle.Walk.front())));
    addSeries(m_start);
    Attach(m_start, m_x, m_y);
    // The labels are children of the chart, which deletes them and whose coordinates they use.
    // FitToPlotArea pairs label k with Places[k], so Vertices and Places have to run in parallel.
    for (const std::uint16_t v : m_circle.Vertices)
        m_labels.push_back(new QGraphicsSimpleTextItem(QString::number(v), this));
    m_x->setVisible(false);
    m_y->setVisible(false);
    connect(this, &QChart::plotAreaChanged, this, &CircleChart::FitToPlotArea);

    // A walk through five vertices has 4 edges. The empty walk is tested apart because size() is
    // unsigned and 0 - 1 would wrap to a huge number.
    const std::size_t walkEdges = m_circle.Walk.empty() ? 0 : m_circle.Walk.size() - 1;
    m_description =
        QString::fromStdString(ChartDescription(title, {
                                                           {VerticesName.toStdString(), m_circle.Vertices.size()},
                                                           {WalkEdgesName.toStdString(), walkEdges, true},
                                                           {TreeName.toStdString(), m_circle.Tree.size(), true},
                                                       }));
}

void CircleChart::Restyle(const TChartLook& look)
{
    StyleTexts(*this, look);
    // Told apart by colour and line style: the tree wide and solid, the
    // walk narrower and dashed over it.
    for (QLineSeries* edge : m_tree)
        edge->setPen(QPen(PrimColour(look.Dark), 5, Qt::SolidLine, Qt::RoundCap));
    m_walk->setPen(QPen(WalkColour(look.Dark), 2.5, Qt::DashLine, Qt::RoundCap));
    StyleMarkers(m_vertices, look.Text, QScatterSeries::MarkerShapeCircle, 11);
    StyleMarkers(m_start, WalkColour(look.Dark), QScatterSeries::MarkerShapeRectangle, 15);
    m_start->setBorderColor(look.Text);
    for (QGraphicsSimpleTextItem* label : m_labels) {
        label->setFont(look.Font);
        label->setBrush(look.Text);
    }
    // The theme shows every series in the legend again; the tree's first
    // edge stands for all, and a walk without a start on the circle (vertex
    // 0 absent) has no start to show.
    std::vector<QAbstractSeries*> unlisted(m_tree.begin() + std::min<std::size_t>(1, m_tree.size()), m_tree.end());
    if (m_circle.Walk.empty())
        unlisted.push_back(m_start);
    // With four tree edges three lose their entry, with one none does, and with no edge the min
    // keeps the range's start from passing its end.
    for (QAbstractSeries* series : unlisted) {
        for (QLegendMarker* marker : legend()->markers(series))
            marker->setVisible(false);
    }
    // New letters change the size of the number boxes even where the plot area stays as it was and
    // sends no signal.
    FitToPlotArea();
}

void CircleChart::FitToPlotArea()
{
    // Equal units both ways, so that the circle is round.
    const QRectF area = plotArea();
    // Without this an empty area would make the ratios below divide by zero.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // The shorter side keeps Reach and the longer one gets more units. An area of 600 x 400 gives
    // wide 1.5 and tall 1, so x runs to 1.95 and y to 1.3 either way, and 600 / 3.9 and 400 / 2.6
    // both come to about 154 pixels a unit.
    const double wide = std::max(1.0, area.width() / area.height());
    const double tall = std::max(1.0, area.height() / area.width());
    m_x->setRange(-Reach * wide, Reach * wide);
    m_y->setRange(-Reach * tall, Reach * tall);
    for (std::size_t k = 0; k < m_labels.size(); ++k) {
        // Scaling moves a number outward along its own radius: (0, 1) goes to (0, 1.14).
        // mapToPosition uses the ranges of the axes of m_vertices, so setRange has to come before
        // it. The shift by half the box, 10 and 7 for one of 20 x 14, centres the number there.
        const TCirclePoint place = m_circle.Places[k];
        const QPointF at = mapToPosition(QPointF(place.X * LabelRadius, place.Y * LabelRadius), m_vertices);
        const QRectF box = m_labels[k]->boundingRect();
        m_labels[k]->setPos(at - QPointF(box.width() / 2, box.height() / 2));
    }
}
