#include "WindowFrame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property of the given type; empty when
// it is missing (or the window is gone).
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                    xcb_atom_t type)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + reply->value_len};
}

// Whether a live EWMH window manager runs on root: its check window names
// itself. A manager that has ended leaves the root's properties behind, but
// not its check window.
bool ManagerRuns(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> manager = Property(connection, root, check, XCB_ATOM_WINDOW);
    return manager.size() == 1 && Property(connection, manager[0], check, XCB_ATOM_WINDOW) == manager;
}

// Whether such a manager runs and says it estimates frames: _NET_SUPPORTED
// lists the request.
bool ManagerEstimatesFrames(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    if (!ManagerRuns(connection, root))
        return false;
    const std::vector<std::uint32_t> supported =
        Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

std::optional<QMargins> AskWindowManager(xcb_connection_t* connection, QWidget& window)
{
    // Asked before the window is created, so that a window that nobody can
    // frame in advance is still created the way Qt creates a window moved
    // beforehand: mapped with its frame's corner at the point.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!ManagerEstimatesFrames(connection, root, request))
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());

    // The manager answers by setting _NET_FRAME_EXTENTS on the (unmapped)
    // window; it arrives within a few milliseconds. Qt reads the window's
    // events, so the answer is polled for rather than waited for as an event.
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    QElapsedTimer waited;
    waited.start();
    do {
        // left, right, top, bottom
        const std::vector<std::uint32_t> frame = Property(connection, id, extents, XCB_ATOM_CARDINAL);
        if (frame.size() == 4)
            return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        QThread::usleep(500);
    } while (waited.elapsed() < 100);
    return std::nullopt;
}

} // namespace

std::optional<QMargins> ExpectedFrame(QWidget& window)
{
    // The interface exists whenever Qt was built for X; the connection only
    // on the X platform.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        return AskWindowManager(x11->connection(), window);
    // Elsewhere the platform plugin tells, once the window exists (the
    // offscreen platform draws a frame of its own).
    window.winId();
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins frame = handle->frameMargins();
        const qreal scale = handle->devicePixelRatio();
        return QMargins(qRound(frame.left() * scale), qRound(frame.top() * scale), qRound(frame.right() * scale),
                        qRound(frame.bottom() * scale));
    }
    return std::nullopt;
}

bool CentreToTheDevicePixel(QWidget& window, const QRect& area)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* handle = window.windowHandle();
    if (!x11 || !x11->connection() || !handle || !handle->handle())
        return false;
    const qreal ratio = handle->devicePixelRatio();
    if (ratio == 1.0)
        return false;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // left, right, top, bottom: the manager's answer to ExpectedFrame, and
    // the frame it draws once the window is shown; none without a manager.
    std::vector<std::uint32_t> frame =
        Property(connection, id, Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (frame.size() != 4) {
        if (ManagerRuns(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root))
            return false;
        frame.assign(4, 0);
    }

    // A screen's corner is the same point in both kinds of pixels; from it
    // on, Qt's pixels are `ratio` device pixels.
    const QPoint origin = handle->screen()->geometry().topLeft();
    auto device = [ratio](int logical, int from) { return from + qRound((logical - from) * ratio); };
    const int left = device(area.left(), origin.x());
    const int top = device(area.top(), origin.y());
    const int areaWidth = device(area.left() + area.width(), origin.x()) - left;
    const int areaHeight = device(area.top() + area.height(), origin.y()) - top;
    const int outerWidth = qRound(window.width() * ratio) + int(frame[0] + frame[1]);
    const int outerHeight = qRound(window.height() * ratio) + int(frame[2] + frame[3]);
    // Where it is larger than the area, its left or top edge on the area's.
    const int x = left + std::max(0, (areaWidth - outerWidth) / 2) + int(frame[0]);
    const int y = top + std::max(0, (areaHeight - outerHeight) / 2) + int(frame[2]);
    const std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
    // The client area's place: the manager keeps it as the window's own
    // before mapping it, and takes it so from a shown window (Qt gives its
    // windows static gravity).
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
    return true;
}
