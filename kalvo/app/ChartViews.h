#pragma once
// The chart window's four views on Qt Charts: orders up to 10 drawn from the orders recorded for
// the chart, larger ones (up to LargestLimitOrder) from the core's exact counts, made when asked.

#include "ChartLimitViews.h"
#include "ChartRecord.h"
#include "LimitDistribution.h"

#include <QFont>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QAreaSeries;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QColor;
class QLineSeries;
class QLocale;
class QLogValueAxis;
class QPalette;
class QValueAxis;
class QWidget;

// The views' names, which their choices in the window show too.
extern const QString OneOrderText;
extern const QString AllOrdersText;

class ChartViews {
public:
    // The views, children of parent, with decimalSeparator (one character) in their numbers.
    ChartViews(const QString& decimalSeparator, QWidget* parent);

    // "Egy rend": order N's relative frequencies under the normal density; N = 0: none yet.
    void DrawOrder(const ChartRecord& orders, int N);
    // "Összes rend, standardizálva": every order from 2 on, standardised, over the standard normal.
    void DrawAllOrders(const ChartRecord& orders);
    // "Eloszlásfüggvény": order N's distribution function against the normal one, its largest
    // gap marked and labelled with D_N; N = 0: none yet.
    void DrawFunction(const ChartRecord& orders, int N);
    // "Konvergencia": both distances of every order up to LargestLimitOrder on log-log axes.
    void DrawConvergence();
    // Colours for a palette whose base colour the charts stand on, and the fonts given last.
    void ApplyColours(const QPalette& colours);
    // The light look on white, as paper has it whatever the screen's palette.
    void ApplyPaperColours();
    // The axes' and the legend's texts in text, the titles in title (KalvoUiFont until then).
    void ApplyFonts(const QFont& text, const QFont& title);

    QChartView* cvOneOrder = nullptr;
    QChartView* cvAllOrders = nullptr;
    QChartView* cvFunction = nullptr;
    QChartView* cvConvergence = nullptr;

private:
    // Order N's exact counts and title: the record's up to order 10, else the core's.
    OrderSource SourceOf(const ChartRecord& orders, int N);
    void ShowFrequencies(const std::vector<ChartPoint>& points, bool asBars);

    std::string m_decimalSeparator; // UTF-8
    bool m_dark = false;
    LimitTable m_table;
    QFont m_textFont;
    QFont m_titleFont;
    QChart* m_oneOrder = nullptr;
    QBarSeries* m_barSeries = nullptr;
    QBarSet* m_bars = nullptr;
    QAreaSeries* m_area = nullptr;
    QLineSeries* m_curve = nullptr;
    QValueAxis* m_oneOrderX = nullptr;
    QValueAxis* m_oneOrderY = nullptr;
    // One line per order 2..10, made when the order first comes, and the standard normal density.
    QChart* m_allOrders = nullptr;
    std::array<QLineSeries*, 11> m_standardised{};
    QLineSeries* m_standardNormal = nullptr;
    QValueAxis* m_allOrdersX = nullptr;
    QValueAxis* m_allOrdersY = nullptr;
    std::optional<ChartLimitViews> m_limit;
};
