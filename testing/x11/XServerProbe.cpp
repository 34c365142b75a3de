#include "XServerProbe.h"

#include <QProcess>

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

struct Server {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
};

Server& TheServer()
{
    static Server server;
    return server;
}

xcb_connection_t* Connection()
{
    return TheServer().connection;
}

xcb_window_t Root()
{
    return TheServer().screen->root;
}

xcb_atom_t Atom(const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection(), xcb_intern_atom(Connection(), 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> Property(xcb_window_t window, const char* name, xcb_atom_t type)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection(), xcb_get_property(Connection(), 0, window, Atom(name), type, 0, 64), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + reply->value_len};
}

} // namespace

QString ConnectToXServer()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("DISPLAY is not set");
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return QStringLiteral("cannot connect to the X server at DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    TheServer() = {connection, screens.data};
    return QString();
}

ServerView ViewOf(const QWidget& window)
{
    ServerView view;
    const auto id = xcb_window_t(window.winId());
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), id), nullptr));
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), id), nullptr));
    const ReplyPtr<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        Connection(), xcb_translate_coordinates(Connection(), id, Root(), 0, 0), nullptr));
    if (!attributes || !geometry || !corner)
        return view;
    view.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    view.client = QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
    // left, right, top, bottom
    const std::vector<std::uint32_t> extents = Property(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (extents.size() == 4)
        view.frame = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    return view;
}

QSize DesktopSize()
{
    return {TheServer().screen->width_in_pixels, TheServer().screen->height_in_pixels};
}

bool WindowManagerRuns()
{
    const std::vector<std::uint32_t> check = Property(Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    return check.size() == 1 && Property(check[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check;
}

bool HasKeyboardFocus(const QWidget& window)
{
    const ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
    if (!focus)
        return false;
    // Up the window tree from the focus to the root.
    for (xcb_window_t at = focus->focus; at != XCB_WINDOW_NONE && at != Root();) {
        if (at == xcb_window_t(window.winId()))
            return true;
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), at), nullptr));
        if (!tree)
            return false;
        at = tree->parent;
    }
    return false;
}

bool StackedAbove(const QWidget& upper, const QWidget& lower)
{
    std::vector<std::uint32_t> bottomToTop;
    if (WindowManagerRuns()) {
        bottomToTop = Property(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    } else {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), Root()), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            bottomToTop.assign(children, children + xcb_query_tree_children_length(tree.get()));
        }
    }
    const auto find = [&](const QWidget& window) {
        return std::find(bottomToTop.begin(), bottomToTop.end(), std::uint32_t(window.winId()));
    };
    return find(upper) != bottomToTop.end() && find(lower) != bottomToTop.end() && find(upper) > find(lower);
}

bool XKeys(const QString& action, const QString& keys)
{
    QStringList arguments = {action, QStringLiteral("--clearmodifiers")};
    arguments += keys.split(QLatin1Char(' '));
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}
