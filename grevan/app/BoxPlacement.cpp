#include "BoxPlacement.h"

#include "ScreenPlace.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <optional>

namespace {

// The top-left corner that centres an outer frame of outerSize on area, or,
// where it is larger than the area, keeps it on the area from the top left.
QPoint CentredCorner(QSize outerSize, const QRect& area)
{
    const QRect centred(area.x() + (area.width() - outerSize.width()) / 2,
                        area.y() + (area.height() - outerSize.height()) / 2, outerSize.width(), outerSize.height());
    return PlaceInside(centred, area);
}

} // namespace

void BoxPlacement::PlaceBeforeShow(const std::function<void()>& fit)
{
    const QRect area = m_box.screen()->availableGeometry();
    fit();
    // Moved before its native window exists, the box is made with its
    // frame's corner at this place: the one place that holds under a window
    // manager that honours no later move (Weston's Xwayland).
    m_placed = CentredCorner(m_box.size(), area);
    m_placedClient = false;
    m_box.move(m_placed);
    // Where the window manager tells the frame in advance (which makes the
    // native window), the box is centred on that frame before it is first
    // shown.
    if (const std::optional<QMargins> frame = ExpectedFrame(m_box)) {
        m_frame = InQtPixels(*frame);
        fit();
        m_placed = CentredCorner(m_box.size().grownBy(m_frame), area) + QPoint(m_frame.left(), m_frame.top());
        m_placedClient = true;
        m_box.setGeometry(QRect(m_placed, m_box.size()));
    }
    m_checkFrame = true;
}

void BoxPlacement::Shown()
{
    if (QWindow* handle = m_box.windowHandle(); handle && m_checkFrame)
        handle->installEventFilter(this);
}

void BoxPlacement::KeepOnScreen()
{
    // Until its first exposure the box keeps the place it was given: while
    // the window manager frames it, Qt can see it for a moment at the
    // frame's corner (0, 0), and a move from there would put it in that
    // corner.
    if (m_checkFrame)
        return;
    const QMargins frame = m_box.windowHandle() ? m_box.windowHandle()->frameMargins() : m_frame;
    const QRect outer(m_box.frameGeometry().topLeft(), m_box.size().grownBy(frame));
    const QPoint inside = PlaceInside(outer, m_box.screen()->availableGeometry());
    if (inside != outer.topLeft())
        m_box.move(inside);
}

bool BoxPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box.windowHandle() && event->type() == QEvent::Show && m_checkFrame) {
        // Under a scale Qt's pixels are coarser than the screen's; the native
        // window's show comes after Qt has put in its own place, and before
        // the window is mapped.
        m_slack = CentreToTheDevicePixel(m_box, m_box.screen()->availableGeometry()) ? 1 : 0;
    }
    if (watched == m_box.windowHandle() && event->type() == QEvent::Expose && m_box.windowHandle()->isExposed())
        CheckFrame();
    return QObject::eventFilter(watched, event);
}

// Once the box is on screen, its real frame: a box that a window manager
// framed otherwise than it said, or that could not be told its frame
// beforehand, is centred on it, once (a manager that insists on a place of
// its own gets no chain of moves), and not when the box was moved since it
// was placed.
void BoxPlacement::CheckFrame()
{
    QWindow* handle = m_box.windowHandle();
    handle->removeEventFilter(this);
    m_checkFrame = false;
    m_frame = handle->frameMargins();
    const QRect frame = handle->frameGeometry();
    const QPoint stands = m_placedClient ? handle->position() : frame.topLeft();
    const QPoint wanted = CentredCorner(frame.size(), m_box.screen()->availableGeometry());
    auto near = [this](QPoint a, QPoint b) {
        return std::abs(a.x() - b.x()) <= m_slack && std::abs(a.y() - b.y()) <= m_slack;
    };
    if (!near(stands, m_placed) || near(frame.topLeft(), wanted))
        return;
    if (!m_slack || !CentreToTheDevicePixel(m_box, m_box.screen()->availableGeometry()))
        m_box.move(wanted);
}

// A frame in device pixels in Qt's pixels of the box, rounded as Qt rounds
// the frame it reports once the box is shown, so that the two agree.
QMargins BoxPlacement::InQtPixels(const QMargins& device) const
{
    const qreal scale = m_box.windowHandle() ? m_box.windowHandle()->devicePixelRatio() : m_box.devicePixelRatioF();
    return QMargins(qRound(device.left() / scale), qRound(device.top() / scale), qRound(device.right() / scale),
                    qRound(device.bottom() / scale));
}
