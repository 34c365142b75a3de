#pragma once
// What the X server itself says about a program's windows and boxes, read on a
// connection of the tests' own, independent of what Qt believes: where a
// window's client area stands on the root window, the frame the window
// manager reports around it (_NET_FRAME_EXTENTS), and which window has the
// keyboard focus. Real key presses go through the server too (xdotool).

#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

// Connects to the X server of DISPLAY; an empty text when that works, else
// why it does not.
QString ConnectToXServer();

// A top-level window as the server has it.
struct ServerView {
    bool viewable = false; // mapped, and so are the windows it lies in
    QRect client;          // on the root window
    QMargins frame;        // the window manager's frame; zero without one
    QRect Outer() const { return client.marginsAdded(frame); }
};
ServerView ViewOf(const QWidget& window);

// --- Windows of another process, by their X window number ---------------------------
// For the tests that start a program and look at it from outside.

// The top-level windows of the process pid that the server shows, found by
// their _NET_WM_PID: among the window manager's clients (_NET_CLIENT_LIST)
// under one, among the root's children without. Empty when there are none.
std::vector<std::uint32_t> ShownWindowsOf(qint64 pid);

// The window as the server has it (see ServerView).
ServerView ViewOf(std::uint32_t window);

// Its title (_NET_WM_NAME, UTF-8); empty when it has none.
QString WindowTitle(std::uint32_t window);

// Its WM_CLASS: the instance name and the class name, in that order; empty
// when it has none.
QStringList WindowClass(std::uint32_t window);

// The sizes of the images of its icon (_NET_WM_ICON), in the order given,
// and the image of one size (ARGB, not premultiplied); a null image when it
// has no image of that size.
QList<QSize> WindowIconSizes(std::uint32_t window);
QImage WindowIcon(std::uint32_t window, QSize size);

// The size of the root window, the whole desktop.
QSize DesktopSize();

// Whether an EWMH window manager runs (its check window names itself).
bool WindowManagerRuns();

// Whether the keyboard focus is in window (on it or on a window inside it).
bool HasKeyboardFocus(const QWidget& window);

// Whether upper stands above lower in the stacking order: the window
// manager's (_NET_CLIENT_LIST_STACKING) under one, the root's children
// without.
bool StackedAbove(const QWidget& upper, const QWidget& lower);

// Sends real key events through the server to the focused window, as
// xdotool's "key", "keydown" or "keyup" with the given key names (such as
// "Return", "KP_Enter", "Tab"); false when xdotool fails.
bool XKeys(const QString& action, const QString& keys);
