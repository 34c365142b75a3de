#pragma once
// The chart window's two limit views on Qt Charts, which ChartViews owns and draws through.

#include "LimitDistribution.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

class QChartView;
class QColor;
class QFont;
class QLineSeries;
class QLocale;
class QLogValueAxis;
class QValueAxis;
class QWidget;

extern const QString FunctionText;
extern const QString ConvergenceText;

// The largest order "Egy rend" draws as bars; larger ones get a filled line of their thousands.
inline constexpr int LargestBarOrder = 10;

// An order's exact counts and its view's title.
struct OrderSource {
    std::vector<BigCount> counts;
    std::string title;
};

class ChartLimitViews {
public:
    // The views, children of parent, numbers in locale and decimalSeparator (UTF-8).
    ChartLimitViews(const QLocale& locale, const std::string& decimalSeparator, QWidget* parent);
    // "Eloszlásfüggvény" of order N from source, its largest gap labelled; N = 0: none yet.
    void DrawFunction(int N, const OrderSource& source);
    // "Konvergencia": both distances of every order up to LargestLimitOrder on log-log axes.
    void DrawConvergence(LimitTable& table);
    // The lines in order's and the normal density's colours, marks and labels in text.
    void ApplyColours(const QColor& order, bool dark, const QColor& text);
    void ApplyLabelFont(const QFont& text);

    QChartView* cvFunction = nullptr;
    QChartView* cvConvergence = nullptr;

private:
    std::string m_decimalSeparator;
    QLineSeries* m_steps = nullptr;
    QLineSeries* m_normalFunction = nullptr;
    QLineSeries* m_gap = nullptr;
    QValueAxis* m_functionX = nullptr;
    QValueAxis* m_functionY = nullptr;
    std::array<QLineSeries*, 4> m_distances{};
    QLogValueAxis* m_convergenceX = nullptr;
    QLogValueAxis* m_convergenceY = nullptr;
};
