#include "WindowFrame.h"

#include "WindowFramePlugin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long a window manager has to answer a request.
constexpr std::chrono::milliseconds AnswerTime(100);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

struct Atoms {
    xcb_atom_t check = XCB_ATOM_NONE;     // _NET_SUPPORTING_WM_CHECK
    xcb_atom_t supported = XCB_ATOM_NONE; // _NET_SUPPORTED
    xcb_atom_t request = XCB_ATOM_NONE;   // _NET_REQUEST_FRAME_EXTENTS
    xcb_atom_t extents = XCB_ATOM_NONE;   // _NET_FRAME_EXTENTS
};

// The four atoms, asked for together (one round trip) the first time and
// kept: atoms live as long as the server.
const Atoms& AtomsOf(xcb_connection_t* connection)
{
    static xcb_connection_t* internedOn = nullptr;
    static Atoms atoms;
    if (internedOn == connection)
        return atoms;
    static constexpr std::array<const char*, 4> Names = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                         "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, 4> cookies{};
    for (std::size_t i = 0; i < Names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(Names[i])), Names[i]);
    std::array<xcb_atom_t*, 4> into = {&atoms.check, &atoms.supported, &atoms.request, &atoms.extents};
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        *into[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    internedOn = connection;
    return atoms;
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type)
{
    return xcb_get_property(connection, 0, window, property, type, 0, 1024);
}

// The 32-bit values of a property of the given type that was asked for;
// empty when it is missing (or the window is gone).
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_get_property_cookie_t cookie, xcb_atom_t type)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + reply->value_len};
}

// Whether a live EWMH window manager runs on root: its check window names
// itself. A manager that has ended leaves the root's properties behind, but
// not its check window.
bool ManagerRuns(xcb_connection_t* connection, const Atoms& atoms)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<std::uint32_t> manager =
        Values(connection, AskProperty(connection, root, atoms.check, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW);
    return manager.size() == 1
           && Values(connection, AskProperty(connection, manager[0], atoms.check, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW)
                  == manager;
}

// Whether a live EWMH window manager runs on root and says it estimates
// frames: its check window names itself, and _NET_SUPPORTED lists the request.
// A manager that has ended leaves the root's properties behind, but not its
// check window.
bool ManagerEstimatesFrames(xcb_connection_t* connection, const Atoms& atoms)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_get_property_cookie_t checkCookie = AskProperty(connection, root, atoms.check, XCB_ATOM_WINDOW);
    const xcb_get_property_cookie_t supportedCookie = AskProperty(connection, root, atoms.supported, XCB_ATOM_ATOM);
    const std::vector<std::uint32_t> manager = Values(connection, checkCookie, XCB_ATOM_WINDOW);
    const std::vector<std::uint32_t> supported = Values(connection, supportedCookie, XCB_ATOM_ATOM);
    if (manager.size() != 1 || std::find(supported.begin(), supported.end(), atoms.request) == supported.end())
        return false;
    return Values(connection, AskProperty(connection, manager[0], atoms.check, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW)
           == manager;
}

// When each window's request was sent, until its answer is taken.
std::map<xcb_window_t, Clock::time_point>& SentRequests()
{
    static std::map<xcb_window_t, Clock::time_point> sent;
    return sent;
}

void SendRequest(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t id)
{
    // The manager answers by setting _NET_FRAME_EXTENTS on the (unmapped)
    // window; it arrives within a few milliseconds.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atoms.request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    SentRequests()[id] = Clock::now();
}

std::optional<QMargins> AskWindowManager(xcb_connection_t* connection, QWidget& window)
{
    // Asked before the window is created, so that a window that nobody can
    // frame in advance is still created the way Qt creates a window moved
    // beforehand: mapped with its frame's corner at the point.
    const Atoms& atoms = AtomsOf(connection);
    // A request sent earlier (RequestFrame) was sent because a manager
    // estimates frames; one too old to be answered is sent again. The
    // native window is looked up without being made.
    auto sent = SentRequests().find(static_cast<xcb_window_t>(window.internalWinId()));
    if (sent == SentRequests().end() || Clock::now() - sent->second >= AnswerTime) {
        if (sent != SentRequests().end())
            SentRequests().erase(sent);
        if (!ManagerEstimatesFrames(connection, atoms))
            return std::nullopt;
        SendRequest(connection, atoms, static_cast<xcb_window_t>(window.winId()));
        sent = SentRequests().find(static_cast<xcb_window_t>(window.winId()));
    }
    const xcb_window_t id = sent->first;
    const Clock::time_point deadline = sent->second + AnswerTime;
    SentRequests().erase(sent);

    // Qt reads the window's events, so the answer is polled for rather than
    // waited for as an event.
    for (;;) {
        // left, right, top, bottom
        const std::vector<std::uint32_t> frame =
            Values(connection, AskProperty(connection, id, atoms.extents, XCB_ATOM_CARDINAL), XCB_ATOM_CARDINAL);
        if (frame.size() == 4)
            return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        if (Clock::now() >= deadline)
            return std::nullopt;
        QThread::usleep(250);
    }
}

xcb_connection_t* XConnection()
{
    // The interface exists whenever Qt was built for X; the connection only
    // on the X platform.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

// The widths of the frame (left, top, right, bottom) the window system will
// draw around window when it is shown, in device pixels (Qt's pixels times
// the window's devicePixelRatio(), as the window system counts them). On X
// with a window manager that estimates frames on request (EWMH
// _NET_REQUEST_FRAME_EXTENTS) that manager's answer, also for a window
// already framed; on platforms whose own plugin draws the frame, the frame
// that plugin knows. std::nullopt when nobody can tell in advance: on X with
// no window manager, or one that does not answer within a tenth of a second
// of the request. Creates window's native window (hidden) where needed; does
// not show it.
std::optional<QMargins> ExpectedFrame(QWidget& window)
{
    if (xcb_connection_t* connection = XConnection())
        return AskWindowManager(connection, window);
    // Elsewhere (the offscreen platform) the platform plugin tells.
    return PluginFrame(window);
}

// Sends the request that ExpectedFrame waits for, and returns without
// waiting for the answer, so that the window manager works on it while the
// program goes on; a later ExpectedFrame(window) takes the answer, waiting
// only for what the manager still needs. Creates window's native window only
// where a window manager will answer (elsewhere a window's place is best
// given before its native window exists). Does nothing on other platforms.
void RequestFrame(QWidget& window)
{
    xcb_connection_t* connection = XConnection();
    if (!connection)
        return;
    const Atoms& atoms = AtomsOf(connection);
    if (ManagerEstimatesFrames(connection, atoms))
        SendRequest(connection, atoms, static_cast<xcb_window_t>(window.winId()));
}

// Centres window's outer frame on area (in Qt's pixels, on the window's
// screen) to the device pixel, where Qt's pixels are coarser (a scale other
// than 1) and a place in them can leave the frame up to a device pixel and a
// half off centre. On X, for a window whose native window exists and whose
// frame the window manager has told (ExpectedFrame) or drawn, or that has no
// window manager: the window is moved in device pixels, and Qt learns the
// place from the server. Call it when Qt will not put in its own place
// again: for a window about to be mapped, once its QWindow has its Show
// event. Returns whether it moved the window; elsewhere, and at scale 1, it
// does nothing.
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
    const Atoms& atoms = AtomsOf(connection);
    std::vector<std::uint32_t> frame =
        Values(connection, AskProperty(connection, id, atoms.extents, XCB_ATOM_CARDINAL), XCB_ATOM_CARDINAL);
    if (frame.size() != 4) {
        if (ManagerRuns(connection, atoms))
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
