/*
 * Asks the X server about windows over one xcb connection that the functions here share, and sends
 * key presses by running xdotool. ConnectToXServer fills the shared state and has to succeed
 * before the functions that query the server are called. Each of those sends its requests and
 * waits for the replies, so an answer is the server's state at that moment. Properties go through
 * two readers, one for 32-bit values and one for bytes, which turn a missing or wrongly typed
 * property into an empty result. Window lists come from the window manager when one runs, else
 * from the root's children.
 */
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

// xcb hands out replies allocated with malloc and leaves freeing them to the caller, so they need
// free and not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// screen points into the setup data that belongs to connection, so it is valid only while that
// connection stays open.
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

// Dereferences screen, which is null until ConnectToXServer has succeeded.
xcb_window_t Root()
{
    return TheServer().screen->root;
}

// The 0 lets the server create an atom it does not know yet, so XCB_ATOM_NONE comes back only when
// the request itself fails.
xcb_atom_t Atom(const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection(), xcb_intern_atom(Connection(), 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property of the given type, at most
// length of them; empty when it is missing.
std::vector<std::uint32_t> Property(xcb_window_t window, const char* name, xcb_atom_t type, std::uint32_t length = 64)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection(), xcb_get_property(Connection(), 0, window, Atom(name), type, 0, length), nullptr));
    // A missing property comes back with format 0, and one of another type with its real type and
    // no values; both end here, as does a window that no longer exists.
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + reply->value_len};
}

// The bytes of a window's 8-bit property of the given type.
QByteArray Bytes(xcb_window_t window, const char* name, xcb_atom_t type)
{
    // The length counts 32-bit units even for bytes, so 1024 reads at most 4096 bytes.
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection(), xcb_get_property(Connection(), 0, window, Atom(name), type, 0, 1024), nullptr));
    if (!reply || reply->format != 8 || reply->type != type)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())), int(reply->value_len)};
}

// _NET_WM_ICON: images one after the other, each its width, its height and
// width x height ARGB pixels.
std::vector<std::uint32_t> IconProperty(xcb_window_t window)
{
    // The default of 64 values would cut off even a 16 x 16 image, which takes 2 + 256 = 258; this
    // limit is 1048576 values.
    return Property(window, "_NET_WM_ICON", XCB_ATOM_CARDINAL, 1u << 20);
}

// The top-level windows, bottom to top: the window manager's list `property`
// (at most length) under one, the root's children without.
std::vector<std::uint32_t> TopLevels(const char* property, std::uint32_t length)
{
    if (WindowManagerRuns())
        return Property(Root(), property, XCB_ATOM_WINDOW, length);
    std::vector<std::uint32_t> children;
    // The server lists children from the bottom of the stack to the top, the order StackedAbove
    // relies on.
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), Root()), nullptr));
    if (tree) {
        const xcb_window_t* first = xcb_query_tree_children(tree.get());
        children.assign(first, first + xcb_query_tree_children_length(tree.get()));
    }
    return children;
}

} // namespace

QString ConnectToXServer()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("DISPLAY is not set");
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even on failure, never null, and that object still has to be
    // released with xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return QStringLiteral("cannot connect to the X server at DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen DISPLAY names: ":0.1" gives screenNumber 1 and so one step.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    TheServer() = {connection, screens.data};
    return QString();
}

// winId creates the native window if the widget has none yet.
ServerView ViewOf(const QWidget& window)
{
    return ViewOf(std::uint32_t(window.winId()));
}

ServerView ViewOf(std::uint32_t id)
{
    ServerView view;
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), id), nullptr));
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), id), nullptr));
    const ReplyPtr<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        Connection(), xcb_translate_coordinates(Connection(), id, Root(), 0, 0), nullptr));
    // If one of the three requests fails, as for a destroyed window, the view stays at its
    // defaults and so is not viewable.
    if (!attributes || !geometry || !corner)
        return view;
    view.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    view.client = QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
    // left, right, top, bottom
    const std::vector<std::uint32_t> extents = Property(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    // QMargins takes left, top, right, bottom, hence the indices 0, 2, 1, 3. Extents {1, 2, 20, 4}
    // around a 300 x 200 client at (100, 100) give an Outer of 303 x 224 at (99, 80).
    if (extents.size() == 4)
        view.frame = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    return view;
}

// Reads the size the server reported when the connection was made.
QSize DesktopSize()
{
    return {TheServer().screen->width_in_pixels, TheServer().screen->height_in_pixels};
}

bool WindowManagerRuns()
{
    const std::vector<std::uint32_t> check = Property(Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // The window named on the root must carry the same property naming itself. A property left
    // behind by a window manager that has ended fails this, since its window is gone and the
    // second read is empty.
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
        // The focus may lie on a window nested inside the widget's, so each ancestor is compared
        // too.
        if (at == xcb_window_t(window.winId()))
            return true;
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), at), nullptr));
        // Also ends the walk when the focus is the special value PointerRoot, which is not a
        // window and has no parent to ask for.
        if (!tree)
            return false;
        at = tree->parent;
    }
    return false;
}

// Whether upper stands above lower in the stacking order: the window
// manager's (_NET_CLIENT_LIST_STACKING) under one, the root's children
// without.
bool StackedAbove(const QWidget& upper, const QWidget& lower)
{
    const std::vector<std::uint32_t> bottomToTop = TopLevels("_NET_CLIENT_LIST_STACKING", 64);
    const auto find = [&](const QWidget& window) {
        return std::find(bottomToTop.begin(), bottomToTop.end(), std::uint32_t(window.winId()));
    };
    // Both must be in the list before their places are compared, because end() would otherwise
    // count as above every window. With {A, B}, B is above A; a window is not above itself.
    return find(upper) != bottomToTop.end() && find(lower) != bottomToTop.end() && find(upper) > find(lower);
}

bool XKeys(const QString& action, const QString& keys)
{
    QStringList arguments = {action, QStringLiteral("--clearmodifiers")};
    arguments += keys.split(QLatin1Char(' '));
    // execute waits for xdotool to end and returns a negative value when it cannot start or
    // crashes, so that gives false too. Keys "ctrl+a Return" become two arguments.
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The top-level windows of the process pid that the server shows, found by
// their _NET_WM_PID: among the window manager's clients (_NET_CLIENT_LIST)
// under one, among the root's children without. Empty when there are none.
std::vector<std::uint32_t> ShownWindowsOf(qint64 pid)
{
    const std::vector<std::uint32_t> candidates = TopLevels("_NET_CLIENT_LIST", 4096);
    std::vector<std::uint32_t> shown;
    for (const std::uint32_t window : candidates) {
        const std::vector<std::uint32_t> owner = Property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        // A window without _NET_WM_PID gives an empty owner and is left out.
        if (owner.size() == 1 && qint64(owner[0]) == pid && ViewOf(window).viewable)
            shown.push_back(window);
    }
    return shown;
}

QString WindowTitle(std::uint32_t window)
{
    // UTF8_STRING is not one of X's predefined atoms, so it is looked up by name.
    return QString::fromUtf8(Bytes(window, "_NET_WM_NAME", Atom("UTF8_STRING")));
}

QStringList WindowClass(std::uint32_t window)
{
    // Two texts, each ended by a zero byte.
    QByteArray bytes = Bytes(window, "WM_CLASS", XCB_ATOM_STRING);
    // Without this the final zero byte would make split return a third, empty name.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList names;
    for (const QByteArray& name : bytes.split('\0'))
        names << QString::fromLatin1(name);
    // Splitting empty bytes still yields one empty name, so a missing property is answered with an
    // empty list here.
    return bytes.isEmpty() ? QStringList() : names;
}

QList<QSize> WindowIconSizes(std::uint32_t window)
{
    const std::vector<std::uint32_t> icon = IconProperty(window);
    QList<QSize> sizes;
    // at stands on an image's width. A 16 x 16 image at 0 puts the next one at 2 + 256 = 258. The
    // walk stops at an image whose pixels run past the data.
    for (std::size_t at = 0; at + 2 <= icon.size();) {
        const std::size_t pixels = std::size_t(icon[at]) * icon[at + 1];
        if (at + 2 + pixels > icon.size())
            break;
        sizes << QSize(int(icon[at]), int(icon[at + 1]));
        at += 2 + pixels;
    }
    return sizes;
}

// Walks the images as WindowIconSizes does and returns the first one of exactly this size, without
// scaling another.
QImage WindowIcon(std::uint32_t window, QSize size)
{
    const std::vector<std::uint32_t> icon = IconProperty(window);
    for (std::size_t at = 0; at + 2 <= icon.size();) {
        const int width = int(icon[at]);
        const int height = int(icon[at + 1]);
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        if (at + 2 + pixels > icon.size())
            break;
        if (QSize(width, height) == size) {
            QImage image(size, QImage::Format_ARGB32);
            // Pixels lie row by row after the two size values: in a 16 wide image at 0, pixel (3,
            // 2) is value 2 + 2 * 16 + 3 = 37.
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    image.setPixel(x, y, icon[at + 2 + std::size_t(y) * std::size_t(width) + std::size_t(x)]);
            }
            return image;
        }
        at += 2 + pixels;
    }
    return {};
}
