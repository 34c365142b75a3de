#pragma once
// The chart window's two views on Qt Charts, drawn from the orders recorded for the chart.

#include "ChartRecord.h"

#include <QString>

#include <array>
#include <string>

class QBarSet;
class QChart;
class QChartView;
class QLineSeries;
class QPalette;
class QValueAxis;
class QWidget;

// The views' names, which their choices in the window show too.
extern const QString OneOrderText;
extern const QString AllOrdersText;

class ChartViews {
public:
    // Both views, children of parent, with decimalSeparator (one character) in their numbers.
    ChartViews(const QString& decimalSeparator, QWidget* parent);

    // "Egy rend": order N's relative frequencies under the normal density; N = 0: none yet.
    void DrawOrder(const ChartRecord& orders, int N);
    // "Összes rend, standardizálva": every order from 2 on, standardised, over the standard normal.
    void DrawAllOrders(const ChartRecord& orders);
    // Colours and fonts for a palette whose base colour the charts stand on.
    void ApplyColours(const QPalette& colours);

    QChartView* cvOneOrder = nullptr;
    QChartView* cvAllOrders = nullptr;

private:
    std::string m_decimalSeparator; // UTF-8
    bool m_dark = false;
    QChart* m_oneOrder = nullptr;
    QBarSet* m_bars = nullptr;
    QLineSeries* m_curve = nullptr;
    QValueAxis* m_oneOrderX = nullptr;
    QValueAxis* m_oneOrderY = nullptr;
    // One line per order 2..10, made when the order first comes, and the standard normal density.
    QChart* m_allOrders = nullptr;
    std::array<QLineSeries*, 11> m_standardised{};
    QLineSeries* m_standardNormal = nullptr;
    QValueAxis* m_allOrdersX = nullptr;
    QValueAxis* m_allOrdersY = nullptr;
};
