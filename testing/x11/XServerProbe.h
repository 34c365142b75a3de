#pragma once
// What the X server itself says about windows (places, frames, focus,
// stacking), on the tests' own connection; real key presses go through it.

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

// The shown top-level windows of process pid (by _NET_WM_PID); empty when
// none.
std::vector<std::uint32_t> ShownWindowsOf(qint64 pid);

// The window as the server has it (see ServerView).
ServerView ViewOf(std::uint32_t window);

// Its title (_NET_WM_NAME, UTF-8); empty when it has none.
QString WindowTitle(std::uint32_t window);

// Its WM_CLASS instance and class names; empty when it has none.
QStringList WindowClass(std::uint32_t window);

// Its icon's image sizes (_NET_WM_ICON) in their order, and one size's ARGB
// image, not premultiplied (null when none).
QList<QSize> WindowIconSizes(std::uint32_t window);
QImage WindowIcon(std::uint32_t window, QSize size);

// The size of the root window, the whole desktop.
QSize DesktopSize();

// Whether an EWMH window manager runs (its check window names itself).
bool WindowManagerRuns();

// Whether the keyboard focus is in window (on it or on a window inside it).
bool HasKeyboardFocus(const QWidget& window);

// Whether upper stands above lower in the stacking order.
bool StackedAbove(const QWidget& upper, const QWidget& lower);

// Sends real keys to the focused window as xdotool's action ("key",
// "keydown", "keyup") with key names; false when xdotool fails.
bool XKeys(const QString& action, const QString& keys);
