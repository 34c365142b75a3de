#pragma once
// The chart's texts for a projector: the program's font at the desktop's font size (ChartZoom.h)
// times the zoom that Ctrl++, Ctrl+− and Ctrl+0 set in the chart window.

#include <QFont>
#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

class ChartTexts final : public QObject {
    Q_OBJECT
public:
    // The zoom keys on window, which it also watches for changes of the application's font;
    // changed runs after every change of the fonts (not for the first ones).
    ChartTexts(QWidget& window, std::function<void()> changed);

    // The zoom in per cent, 100 at first and after Ctrl+0.
    int Zoom() const { return m_zoom; }
    // The axes' and the legend's font, and the title's.
    QFont TextFont() const { return m_text; }
    QFont TitleFont() const { return m_title; }
    // The smallest client area at which every text of the chart shows whole, where the window's
    // screen holds it.
    QSize SmallestClient() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update(int percent);

    std::function<void()> m_changed;
    int m_zoom = 0;
    QFont m_text;
    QFont m_title;
};
