#pragma once
// What the chart's views are made of on Qt Charts: the locale of their numbers, their charts
// and axes (their views: ChartViewPicture.h), and the colours between the core's and Qt's.

#include "DistributionChart.h"
#include "TextContrast.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QString>

#include <string>
#include <vector>

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QLineSeries;
class QValueAxis;

// A locale that writes numbers with separator (one character), grouping left off.
QLocale LocaleWithSeparator(const QString& separator);
// The points as Qt's series take them.
QList<QPointF> ToPoints(const std::vector<ChartPoint>& points);
// A value axis of chart at alignment, its ticks anchored at 0 and placed by SetAxis.
QValueAxis* MakeAxis(const QString& title, const char* labelFormat, Qt::Alignment alignment, QChart* chart);
// Adds series to chart, drawn on its axes x and y.
void AddSeries(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y);
// A line named name added to chart on its axes x and y.
QLineSeries* AddLine(const QString& name, QChart* chart, QAbstractAxis* x, QAbstractAxis* y);
// Sets the axis's range and tick step in the order that lays out fewer labels on the way.
void SetAxis(QValueAxis* axis, double from, double to, double step);
// A chart writing numbers in locale, its legend at legend, filling its whole view.
QChart* MakeChart(const QLocale& locale, Qt::Alignment legend);
QColor ToQColor(Rgb colour);
Rgb ToRgb(const QColor& colour);
// A view's title as the chart shows it: a line break after its first part ("; "), and a count
// of permutations too long for a line of the smallest window broken every 56 digits and ending
// its line.
QString TitleLines(const std::string& title);
// Hides series's entry in chart's legend, or shows it again.
void HideFromLegend(QChart* chart, QAbstractSeries* series, bool hidden);
