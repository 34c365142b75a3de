#pragma once
// The chart window's two views on Qt Charts, fed from the core's figures
// (GreedChart): "Lépések", the step weights and running totals of the walk
// and of Prim's rule, and "Gráf", a small graph's vertices on a circle.

#include "GreedChart.h"

#include <QChart>
#include <QColor>
#include <QFont>
#include <QString>

#include <vector>

class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The colours and letters the views take from their window.
struct TChartLook {
    bool Dark = false; // a dark base colour: the series in lighter colours
    QColor Text;
    QColor Ground;
    QFont Font;
};

// The colours of the walk and of Prim's rule, the same in both views.
QColor WalkColour(bool dark);
QColor PrimColour(bool dark);

// "Lépések": the walk's and Prim's step weights as points on the left axis,
// their running totals as lines on the right one.
class StepsChart final : public QChart {
public:
    explicit StepsChart(const TGreedChart& figures);
    // The title, then one line per series (ChartDescription).
    QString Description() const { return m_description; }
    void Restyle(const TChartLook& look);

private:
    QString m_description;
    QScatterSeries* m_walkWeights = nullptr;
    QScatterSeries* m_primWeights = nullptr;
    QLineSeries* m_walkTotals = nullptr;
    QLineSeries* m_primTotals = nullptr;
};

// "Gráf": the vertices of `circle` on a circle with their numbers, the
// tree's edges solid and wide, the walk dashed over them, and the walk's
// start. The circle stays round at every size of the view.
class CircleChart final : public QChart {
public:
    CircleChart(const TGreedChart& figures, const TCircleLayout& circle);
    QString Description() const { return m_description; }
    void Restyle(const TChartLook& look);

private:
    void FitToPlotArea();

    QString m_description;
    TCircleLayout m_circle;
    QValueAxis* m_x = nullptr;
    QValueAxis* m_y = nullptr;
    std::vector<QLineSeries*> m_tree;
    QLineSeries* m_walk = nullptr;
    QScatterSeries* m_vertices = nullptr;
    QScatterSeries* m_start = nullptr;
    std::vector<QGraphicsSimpleTextItem*> m_labels;
};
