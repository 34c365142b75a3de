#include "ChartLook.h"

#include <QAbstractAxis>
#include <QChart>
#include <QColor>
#include <QFont>
#include <QLegend>

void ApplyChartColours(QChart& chart, bool dark, const QColor& text, const QColor& ground)
{
    // The theme sets grid lines and fonts for the kind of background; the
    // background and every text then come from the window's palette.
    chart.setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart.setBackgroundBrush(ground);
    chart.setTitleBrush(text);
    chart.legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
    }
}

void ApplyChartFonts(QChart& chart, const QFont& text, const QFont& title)
{
    chart.setTitleFont(title);
    chart.legend()->setFont(text);
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsFont(text);
        axis->setTitleFont(text);
    }
}
