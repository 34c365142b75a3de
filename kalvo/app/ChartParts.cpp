/*
 * Supplies the pieces from which the chart views are built: a locale for the numbers, charts, axes
 * and lines, and conversions of points, colours and titles to Qt's forms. A chart is made first,
 * then its axes, and then its series, which are attached to those axes. On a later redraw SetAxis
 * moves the ranges, HideFromLegend matches the legend to what is drawn and TitleLines breaks the
 * title. The functions share no state beyond the chart objects they are given.
 */
#include "ChartParts.h"

#include "ChartFigures.h"

#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRegularExpression>
#include <QValueAxis>

#include <optional>
#include <string>

// A locale that writes numbers with separator, for the axes (which locale,
// FirstWithSeparator says); grouping is left off, as everywhere else in the
// program.
QLocale LocaleWithSeparator(const QString& separator)
{
    // The order is the preference: the user's own locale, then C with its decimal point, then
    // whichever other locale fits.
    QList<QLocale> candidates = {QLocale::system(), QLocale::c()};
    candidates += QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    std::vector<std::string> separators;
    separators.reserve(static_cast<std::size_t>(candidates.size()));
    for (const QLocale& locale : candidates)
        separators.push_back(locale.decimalPoint().toStdString());
    // separators runs parallel to candidates, so the index found in one is valid in the other.
    // With no match the system's locale is used, whatever its separator.
    const std::optional<std::size_t> found = FirstWithSeparator(separators, separator.toStdString());
    QLocale locale = found ? candidates[static_cast<qsizetype>(*found)] : QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QList<QPointF> ToPoints(const std::vector<ChartPoint>& points)
{
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& point : points)
        list.append(QPointF(point.x, point.y));
    return list;
}

// With dynamic ticks anchored at 0 the labels fall on multiples of the interval, not on the ends
// of the range: from -0.5 to 45.5 with step 5 they are 0, 5, up to 45.
QValueAxis* MakeAxis(const QString& title, const char* labelFormat, Qt::Alignment alignment, QChart* chart)
{
    auto* axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QString::fromLatin1(labelFormat));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    chart->addAxis(axis, alignment);
    return axis;
}

// The series must belong to the chart before attachAxis, and so must both axes, which MakeAxis
// sees to.
void AddSeries(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QLineSeries* AddLine(const QString& name, QChart* chart, QAbstractAxis* x, QAbstractAxis* y)
{
    auto* line = new QLineSeries(chart);
    line->setName(name);
    AddSeries(chart, line, x, y);
    return line;
}

// Both orders end in the same state but differ on the way. Going from 0-45 with step 5 to 0-4950
// with step 500, setting the range first would lay out some 990 labels; going back, setting the
// step last avoids the same kind of excess.
void SetAxis(QValueAxis* axis, double from, double to, double step)
{
    if (StepBeforeRange(axis->min(), axis->max(), axis->tickInterval(), from, to, step)) {
        axis->setTickInterval(step);
        axis->setRange(from, to);
    } else {
        axis->setRange(from, to);
        axis->setTickInterval(step);
    }
}

// The chart is returned without a parent, for the caller to place in a view. The locale reaches
// the axis labels only because number localizing is switched on as well.
QChart* MakeChart(const QLocale& locale, Qt::Alignment legend)
{
    auto* chart = new QChart();
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(legend);
    chart->setBackgroundRoundness(0);
    // The background fills the whole view, with no frame of the window's
    // colour around it.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    return chart;
}

QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

Rgb ToRgb(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void HideFromLegend(QChart* chart, QAbstractSeries* series, bool hidden)
{
    bool changed = false;
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        // A marker that is visible while hidden is asked for, or the reverse, is about to change;
        // repeated calls with the same wish leave the layout alone.
        changed = changed || marker->isVisible() == hidden;
        marker->setVisible(!hidden);
    }
    // The legend does not lay itself out again when a marker comes back, and
    // would draw it over its neighbour without its label.
    if (changed && chart->legend()->layout())
        chart->legend()->layout()->invalidate();
}

QString TitleLines(const std::string& title)
{
    constexpr qsizetype Line = 56;
    // One digit more than a line holds, so a number of exactly 56 digits stays whole. Only the
    // first such number in the title is broken.
    static const QRegularExpression longNumber(QStringLiteral("\\d{57,}"));
    QString text = QString::fromStdString(title);
    const QRegularExpressionMatch match = longNumber.match(text);
    if (match.hasMatch()) {
        // A number of 120 digits becomes lines of 56, 56 and 8.
        QStringList parts;
        for (qsizetype from = 0; from < match.capturedLength(); from += Line)
            parts << match.captured().mid(from, Line);
        // The words after it on a line of their own too, which the last digits would make too long.
        const qsizetype after = match.capturedEnd();
        // Done before the number itself is replaced: the match's positions refer to the unchanged
        // text, and an edit behind the number leaves its start and length valid.
        if (after < text.size() && text[after] == QLatin1Char(' '))
            text.replace(after, 1, QStringLiteral("<br>"));
        text.replace(match.capturedStart(), match.capturedLength(), parts.join(QStringLiteral("<br>")));
    }
    return text.replace(QStringLiteral("; "), QStringLiteral(";<br>"));
}
