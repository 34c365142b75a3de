#pragma once
// The frame a top-level window will get, asked before it is first mapped, so
// that it can be placed by its outer frame from its first showing on.

#include <QMargins>

#include <optional>

class QWidget;

// The widths of the frame (left, top, right, bottom) the window system will
// draw around window when it is shown. On X with a window manager that
// estimates frames on request (EWMH _NET_REQUEST_FRAME_EXTENTS) that
// manager's answer; on platforms whose own plugin draws the frame, the frame
// that plugin knows. std::nullopt when nobody can tell in advance: on X with
// no window manager, or one that does not answer within a tenth of a second.
// Creates window's native window (hidden) where needed; does not show it.
std::optional<QMargins> ExpectedFrame(QWidget& window);
