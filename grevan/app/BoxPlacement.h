#pragma once
// Where a Grevan box stands: centred on the screen's free area, its frame
// included, and kept on that area when it grows.

#include <QMargins>
#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

class BoxPlacement final : public QObject {
public:
    explicit BoxPlacement(QWidget& box) : m_box(box) {}

    // The frame the box is sized for: none, the expected one, or the real one once shown.
    QMargins Frame() const { return m_frame; }

    // Centres the box before its native window is made, `fit` sizing it for the frame known at each step.
    void PlaceBeforeShow(const std::function<void()>& fit);

    // Starts watching the shown box's native window for its real frame.
    void Shown();

    // Moves the box the least distance that keeps its frame on the screen.
    void KeepOnScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckFrame();
    QMargins InQtPixels(const QMargins& device) const;

    QWidget& m_box;
    QMargins m_frame;
    QPoint m_placed; // where it was put: its client area's corner, or its frame's
    bool m_placedClient = false;
    int m_slack = 0;           // how far Qt's place may be off: a pixel where it was centred in device pixels
    bool m_checkFrame = false; // its frame is still to be checked at its first exposure
};
