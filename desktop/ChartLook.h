#pragma once
// The look both programs give a chart on Qt Charts: the theme for the kind of
// background, then the window's own colours and letters over it.

class QChart;
class QColor;
class QFont;

// chart on the dark or light theme, standing on ground, its title, legend and axes written in
// text; the theme's own fonts come back with it, so ApplyChartFonts follows.
void ApplyChartColours(QChart& chart, bool dark, const QColor& text, const QColor& ground);
// chart's title in title, its legend and its axes' labels and titles in text.
void ApplyChartFonts(QChart& chart, const QFont& text, const QFont& title);
