#pragma once
// The fixture of the chart window's Grafikon tests: the chart opened through
// its button (ChartWindowFixture.h), orders confirmed while it is open, a
// save over a standing file, and the series of its views found.
#include "ChartWindowFixture.h"

#include "ChartWindow.h"

#include <QAbstractSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace grafikon {

// The series of view that is called name; null where none is.
inline QAbstractSeries* SeriesNamed(const QChartView& view, const QString& name)
{
    for (QAbstractSeries* series : view.chart()->series()) {
        if (series->name() == name)
            return series;
    }
    return nullptr;
}

// The line series of view that is called name; null where none is.
inline QLineSeries* LineNamed(const QChartView& view, const QString& name)
{
    return qobject_cast<QLineSeries*>(SeriesNamed(view, name));
}

// The bar series of view "Egy rend" and its one bar set.
inline QBarSeries* BarSeries(const QChartView& view)
{
    for (QAbstractSeries* series : view.chart()->series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            return bars;
    }
    return nullptr;
}

inline QBarSet* Bars(const QChartView& view)
{
    QBarSeries* series = BarSeries(view);
    return series ? series->barSets().value(0) : nullptr;
}

// The chart window opened as the user opens it, with the steps its tests share.
class Grafikon : public ChartWindows {
protected:
    // Saves through the dialog under the name of a file that stands, with Yes
    // to the question whether to replace it (a box of OK alone gets OK), and
    // expects the chart's warning after the question: what that showed.
    void SaveOverExpectingAWarning(const QString& name, const char* warning, SeenErrorBox& shown)
    {
        boxes.answer = QMessageBox::Yes;
        SaveDialogAnswerer dialog(name);
        QTest::mouseClick(Chart().btSave, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered);
        ASSERT_EQ(boxes.seen.size(), 2u) << "the question to replace, then the " << warning;
        shown = boxes.seen.back();
        EXPECT_EQ(shown.title, "Eloszlások grafikonja");
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
    }

    // Confirms text in the main window, then lets the chart catch up as the
    // event loop does once the handler has returned.
    void ConfirmAndSettle(const QString& text)
    {
        ReturnToMainWindow();
        Confirm(text);
        QCoreApplication::processEvents();
    }

    // The selector's orders: those of the record, then the core's above the
    // largest of them (ChartLimitViewsTest).
    QStringList Orders() const
    {
        QStringList orders;
        for (int i = 0; i < Chart().cbOrder->count(); ++i)
            orders << Chart().cbOrder->itemText(i);
        return orders;
    }

    // The title of view "Egy rend", as a screen reader reads it: the first
    // line of the chart's description.
    QString EgyRendTitle() const
    {
        return Chart().cvOneOrder->accessibleDescription().section(QLatin1Char('\n'), 0, 0);
    }
};

} // namespace grafikon
