#pragma once
// The chart window's fixture for its orders past 10 and its views of the
// limit theorem: the window opened through its button, views and orders
// picked as the user does, and the series found by their names.
#include "ChartWindowFixture.h"

#include "ChartReference.h"
#include "KnownAnswers.h"
#include "TestSupport.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <stdexcept>
#include <string>

namespace limit_chart {

namespace ref = chart_reference;

inline QLineSeries* LineNamed(const QChartView& view, const QString& name)
{
    for (QAbstractSeries* series : view.chart()->series()) {
        if (series->name() == name)
            return qobject_cast<QLineSeries*>(series);
    }
    return nullptr;
}

inline QLineSeries* LineStartingWith(const QChartView& view, const QString& start)
{
    for (QAbstractSeries* series : view.chart()->series()) {
        if (series->name().startsWith(start))
            return qobject_cast<QLineSeries*>(series);
    }
    return nullptr;
}

inline QAreaSeries* Area(const QChartView& view)
{
    for (QAbstractSeries* series : view.chart()->series()) {
        if (auto* area = qobject_cast<QAreaSeries*>(series))
            return area;
    }
    return nullptr;
}

class LimitChart : public ChartWindows {
protected:
    // Picks a view by its choice, with the mouse.
    void PickView(QRadioButton* choice)
    {
        QTest::mouseClick(choice, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Picks order N in the selector with the keyboard, as the user does.
    void PickOrder(int N)
    {
        SelectOrder(N);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Chart().cbOrder->currentText().toInt(), N);
        QCoreApplication::processEvents();
    }

    static QString Title(const QChartView& view)
    {
        return view.accessibleDescription().section(QLatin1Char('\n'), 0, 0);
    }
};

inline const known::LargeOrder& Known(int N)
{
    for (const known::LargeOrder& order : known::LargeOrders) {
        if (order.n == N)
            return order;
    }
    throw std::out_of_range("no known order");
}

} // namespace limit_chart
