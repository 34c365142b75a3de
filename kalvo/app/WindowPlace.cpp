#include "WindowParts.h"

#include "ScreenPlace.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointF>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace {

// A window's outer frame in device pixels, as the window system counts them.
struct DeviceFrame {
    qreal scale = 1;  // device pixels per pixel of Qt's
    QMargins margins; // the frame's widths
    QSize outer;      // the client area's size with the frame
    QPoint client;    // where the client area stands now
    QPoint Corner() const { return client - QPoint(margins.left(), margins.top()); }
};

// Where a window's outer top-left corner belongs, in device pixels (a
// centred one may fall between two).
using OuterPlace = std::function<QPointF(const DeviceFrame& frame)>;

qreal Scale(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle())
        return handle->devicePixelRatio();
    return window.screen()->devicePixelRatio();
}

// Qt's pixels in device pixels, rounded as Qt rounds them for the window
// system (on one screen, or on screens that share one scale).
int ToDevice(int value, qreal scale)
{
    return qRound(value * scale);
}
QPoint ToDevice(QPoint point, qreal scale)
{
    return {ToDevice(point.x(), scale), ToDevice(point.y(), scale)};
}
QRect ToDevice(const QRect& rect, qreal scale)
{
    return {ToDevice(rect.topLeft(), scale), QSize(ToDevice(rect.width(), scale), ToDevice(rect.height(), scale))};
}

// The coordinate in Qt's pixels whose device position lies nearest to
// wanted (offset by offset device pixels), among those from low to high
// where there is one; under a scale of more than 1 not every device pixel
// has one.
int FromDevice(double wanted, int offset, int low, int high, qreal scale)
{
    const int guess = qRound((wanted + offset) / scale);
    int best = guess;
    double bestCost = -1;
    for (int value = guess - 2; value <= guess + 2; ++value) {
        const int at = ToDevice(value, scale) - offset;
        const double cost = std::abs(at - wanted) + (at < low || at > high ? 1e12 : 0);
        if (bestCost < 0 || cost < bestCost) {
            best = value;
            bestCost = cost;
        }
    }
    return best;
}

// The area, in device pixels, that the outer frame must lie within: none (an
// empty rectangle, which moves nothing) when it lies within the screens'
// available areas, also across two of them; otherwise the available area of
// the screen that holds the frame's centre, or of the window's own screen.
QRect AreaFor(const QWidget& window, const QRect& outer, qreal scale)
{
    QRegion available;
    for (const QScreen* screen : QGuiApplication::screens())
        available += DeviceArea(screen->availableGeometry(), scale);
    if (QRegion(outer).subtracted(available).isEmpty())
        return {};
    const QPoint centre(qRound(outer.center().x() / scale), qRound(outer.center().y() / scale));
    const QScreen* screen = QGuiApplication::screenAt(centre);
    return DeviceArea((screen ? screen : window.screen())->availableGeometry(), scale);
}

// Makes window as small as needed for its outer frame (device) to fit
// within area, where it does not, never below its minimum size: its
// contents then scroll or shrink by their own rules. Says whether its size
// changed.
bool ShrinkToFit(QWidget& window, const DeviceFrame& device, const QRect& area)
{
    if (area.isEmpty())
        return false;
    const QMargins& m = device.margins;
    const QSize fits(LargestFitting(window.width(), m.left() + m.right(), area.width(), device.scale),
                     LargestFitting(window.height(), m.top() + m.bottom(), area.height(), device.scale));
    const QSize size = fits.expandedTo(window.minimumSize()).boundedTo(window.size());
    if (size == window.size())
        return false;
    window.resize(size);
    return true;
}

// The frame of window as it is going to be (frame, device pixels, when
// known), or as it is.
DeviceFrame FrameOf(const QWidget& window, const std::optional<QMargins>& frame)
{
    DeviceFrame device;
    device.scale = Scale(window);
    device.margins = frame.value_or(QMargins());
    device.outer =
        QSize(ToDevice(window.width(), device.scale), ToDevice(window.height(), device.scale)).grownBy(device.margins);
    device.client = ToDevice(window.geometry().topLeft(), device.scale);
    return device;
}

// The frame of a window on screen: as the window manager reports it where
// one does, else as Qt knows it.
std::optional<QMargins> ShownFrame(QWidget& window)
{
    if (const std::optional<QMargins> frame = ExpectedFrame(window))
        return frame;
    const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const qreal scale = Scale(window);
    return QMargins(ToDevice(frame.left(), scale), ToDevice(frame.top(), scale), ToDevice(frame.right(), scale),
                    ToDevice(frame.bottom(), scale));
}

// Where a window's outer frame is to stand: its frame, its wanted corner (in
// device pixels, maybe between two), the frame there, and the area it must
// lie within (AreaFor).
struct Target {
    DeviceFrame device;
    QPointF corner;
    QRect wanted;
    QRect area;
};

// The target for window at place, the window first made as small as the
// area needs (ShrinkToFit).
Target TargetFor(QWidget& window, const OuterPlace& place, const std::optional<QMargins>& frame)
{
    const auto target = [&] {
        Target t;
        t.device = FrameOf(window, frame);
        t.corner = place(t.device);
        t.wanted = QRect(QPoint(qFloor(t.corner.x()), qFloor(t.corner.y())), t.device.outer);
        t.area = AreaFor(window, t.wanted, t.device.scale);
        return t;
    };
    // Smaller, it may fit where it was meant to stand, and a centred one is
    // centred anew.
    Target t = target();
    if (ShrinkToFit(window, t.device, t.area))
        t = target();
    return t;
}

// Where a placed window was put: its client area's corner, or (when its
// frame was not known) the corner the window system was asked to put its
// frame at, in Qt's pixels.
struct Requested {
    QPoint corner;
    bool ofClientArea = false;
};

// Puts window's outer frame at place, kept on the screen, and says where it
// was put. Under a scale Qt's pixels fall on every second (or so) device
// pixel, for the client area's corner when the client area is placed, and
// for the frame's when a shown window is moved by its frame; with a frame of
// odd width only one of the two can meet a given device pixel. A shown
// window takes the nearer of the two, a hidden one (whose frame Qt cannot
// place yet) the client area's; at scale 1 both are exact. With
// onlyIfNearer, the window is moved only where that brings it nearer than
// it stands.
Requested PutAt(QWidget& window, const OuterPlace& place, const std::optional<QMargins>& frame, bool onlyIfNearer)
{
    Target target = TargetFor(window, place, frame);
    const DeviceFrame& device = target.device;
    QPointF& corner = target.corner;
    const QRect& wanted = target.wanted;
    const QRect& area = target.area;
    const QPoint inside = PlaceInside(wanted, area);
    // A coordinate moved onto the screen is whole; one that stays may lie
    // between two device pixels.
    if (inside.x() != wanted.x())
        corner.setX(inside.x());
    if (inside.y() != wanted.y())
        corner.setY(inside.y());
    // The corners that keep the frame inside, for the rounding to Qt's pixels.
    const auto low = [&](int start) { return area.isEmpty() ? std::numeric_limits<int>::min() : start; };
    const auto high = [&](int start, int areaLength, int length) {
        return area.isEmpty() ? std::numeric_limits<int>::max() : start + std::max(0, areaLength - length);
    };
    const int xLow = low(area.x()), xHigh = high(area.x(), area.width(), device.outer.width());
    const int yLow = low(area.y()), yHigh = high(area.y(), area.height(), device.outer.height());
    const QMargins& m = device.margins;
    const qreal s = device.scale;
    // How far an outer corner lies from the wanted one; a coordinate meant to
    // stay as it is counts double.
    const QPoint current = device.Corner();
    const auto distance = [&](QPoint outer) {
        const auto weight = [](double wanted, int now) { return std::abs(wanted - now) < 0.5 ? 2.0 : 1.0; };
        return weight(corner.x(), current.x()) * std::abs(outer.x() - corner.x())
               + weight(corner.y(), current.y()) * std::abs(outer.y() - corner.y());
    };
    const auto byFrame = [&] {
        return QPoint(FromDevice(corner.x(), 0, xLow, xHigh, s), FromDevice(corner.y(), 0, yLow, yHigh, s));
    };

    const bool shown = window.isVisible() && window.windowHandle();
    if (!frame && !shown) {
        // Moved before it exists (or before it is mapped), a window is
        // mapped with its frame's corner at the point.
        const QPoint outer = byFrame();
        window.move(outer);
        return {.corner = outer, .ofClientArea = false};
    }
    Requested best{.corner = QPoint(FromDevice(corner.x(), m.left(), xLow, xHigh, s),
                                    FromDevice(corner.y(), m.top(), yLow, yHigh, s)),
                   .ofClientArea = true};
    double bestDistance = distance(ToDevice(best.corner, s) - QPoint(m.left(), m.top()));
    if (shown) {
        const QPoint outer = byFrame();
        if (const double away = distance(ToDevice(outer, s)); away < bestDistance) {
            best = {.corner = outer, .ofClientArea = false};
            bestDistance = away;
        }
    }
    if (onlyIfNearer && bestDistance >= distance(current))
        return {.corner = window.geometry().topLeft(), .ofClientArea = true};
    if (best.ofClientArea)
        window.setGeometry(QRect(best.corner, window.size()));
    else
        window.windowHandle()->setFramePosition(best.corner);
    return best;
}

// Compares a window's real frame, once the window is on screen, with where it
// was meant to stand, and puts it there once if a window manager framed it
// otherwise than it had said, or could not say beforehand. Only once, so that
// a manager that insists on its own place does not start a chain of moves;
// and not at all when the window was moved on since it was placed.
class FrameCheck final : public QObject {
public:
    FrameCheck(QWidget& window, OuterPlace place, Requested requested)
        : QObject(&window), m_window(window), m_place(std::move(place)), m_requested(requested)
    {
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
        else
            window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = m_window.windowHandle();
        if (watched == &m_window && event->type() == QEvent::Show && handle) {
            m_window.removeEventFilter(this);
            handle->installEventFilter(this);
        } else if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
            // The first exposure comes after the window manager has framed
            // the window; Qt reads the frame afresh from then on.
            const QPoint stands = m_requested.ofClientArea ? handle->position() : handle->framePosition();
            if (stands == m_requested.corner)
                PutAt(m_window, m_place, ShownFrame(m_window), true);
            handle->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
    OuterPlace m_place;
    Requested m_requested;
};

void PlaceForShowing(QWidget& window, const OuterPlace& place)
{
    // A check still waiting from an earlier placing is for an older place.
    for (QObject* child : window.children()) {
        if (auto* earlier = dynamic_cast<FrameCheck*>(child))
            delete earlier;
    }
    new FrameCheck(window, place, PutAt(window, place, ExpectedFrame(window), false));
}

// Gives a restored window its ability to take the keyboard back once the
// window system has shown it again.
class FocusBackOnceShown final : public QObject {
public:
    FocusBackOnceShown(QWidget& window, Qt::WindowFlags flags) : QObject(&window), m_window(window), m_flags(flags)
    {
        window.windowHandle()->installEventFilter(this);
        // Also where no exposure comes (a window manager that keeps it
        // iconic).
        QTimer::singleShot(1000, this, [this] { GiveBack(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window.windowHandle()->isExposed())
            GiveBack();
        return false;
    }

private:
    void GiveBack()
    {
        if (QWindow* handle = m_window.windowHandle()) {
            handle->removeEventFilter(this);
            handle->setFlags(m_flags);
        }
        deleteLater();
    }
    QWidget& m_window;
    Qt::WindowFlags m_flags;
};

// Restores a minimised window without its taking the keyboard: a window
// manager that gives every restored window the activation (openbox does)
// passes over one that says it takes no focus.
void RestoreWithoutActivating(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags | Qt::WindowDoesNotAcceptFocus);
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    new FocusBackOnceShown(window, flags);
}

// Makes window visible with its outer frame at place (see MakeVisibleAt).
void MakeVisible(QWidget& window, const OuterPlace& place)
{
    if (!window.isVisible()) {
        PlaceForShowing(window, place);
        window.show();
        return;
    }
    if (window.isMinimized())
        RestoreWithoutActivating(window);
    PutAt(window, place, ShownFrame(window), false);
}

} // namespace

void SetLeft(QWidget& window, int left)
{
    PutAt(
        window, [left](const DeviceFrame& f) { return QPointF(ToDevice(left, f.scale), f.Corner().y()); },
        ShownFrame(window), false);
}

void MoveOuterTo(QWidget& window, QPoint outer)
{
    PutAt(
        window, [outer](const DeviceFrame& f) { return QPointF(ToDevice(outer, f.scale)); }, ShownFrame(window), false);
}

void MakeVisibleAt(QWidget& window, QPoint outer)
{
    MakeVisible(window, [outer](const DeviceFrame& f) { return QPointF(ToDevice(outer, f.scale)); });
}

void MakeVisibleBelow(QWidget& window, int left, QWidget& upper)
{
    const DeviceFrame above = FrameOf(upper, ShownFrame(upper));
    const int top = above.Corner().y() + above.outer.height();
    MakeVisible(window, [left, top](const DeviceFrame& f) { return QPointF(ToDevice(left, f.scale), top); });
}

void CentreForShowing(QWidget& window, const QRect& area)
{
    PlaceForShowing(window, [area](const DeviceFrame& f) {
        const QRect device = ToDevice(area, f.scale);
        return QPointF(device.x() + (device.width() - f.outer.width()) / 2.0,
                       device.y() + (device.height() - f.outer.height()) / 2.0);
    });
}
