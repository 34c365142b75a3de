#pragma once
// The chart's texts for a projector: the program's font at the desktop's font size (ChartZoom.h)
// times the zoom that Ctrl++, Ctrl+− and Ctrl+0 set in the chart window.

#include <QFont>
#include <QObject>
#include <QSize>

class ChartViews;
class QWidget;

class ChartTexts final : public QObject {
    Q_OBJECT
public:
    // The zoom keys on window, which it also watches for changes of the application's font; gives
    // views its fonts and window its smallest size now and after every change of the fonts.
    ChartTexts(QWidget& window, ChartViews& views);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fonts at percent (100 at first and after Ctrl+0) of the desktop's size.
    void Update(int percent);
    // The smallest client area at which every text of the chart shows whole, where the window's
    // screen holds it.
    QSize SmallestClient() const;

    QWidget& m_window;
    ChartViews& m_views;
    int m_zoom = 0;
    QFont m_text;  // the axes' and the legend's
    QFont m_title; // the charts' titles
};
