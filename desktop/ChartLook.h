#pragma once
// The look both programs give a chart: the theme for the kind of background, the window's colours and letters over it.

class QChart;
class QColor;
class QFont;

// chart on the dark or light theme, on ground, its texts in text; it resets the fonts, so ApplyChartFonts follows.
void ApplyChartColours(QChart& chart, bool dark, const QColor& text, const QColor& ground);
// chart's title in title, its legend and its axes' labels and titles in text.
void ApplyChartFonts(QChart& chart, const QFont& text, const QFont& title);
