#pragma once
// The frame a top-level window will get, asked before it is first mapped, so
// that it can be placed by its outer frame from its first showing on.

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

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
std::optional<QMargins> ExpectedFrame(QWidget& window);

// Sends the request that ExpectedFrame waits for, and returns without
// waiting for the answer, so that the window manager works on it while the
// program goes on; a later ExpectedFrame(window) takes the answer, waiting
// only for what the manager still needs. Creates window's native window only
// where a window manager will answer (elsewhere a window's place is best
// given before its native window exists). Does nothing on other platforms.
void RequestFrame(QWidget& window);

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
bool CentreToTheDevicePixel(QWidget& window, const QRect& area);
