#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// The frame widths (device pixels) the window system will draw around window, or std::nullopt when nobody can tell in
// advance; may create its hidden native window (who answers, how long it waits: WindowFrameX11.cpp).
std::optional<QMargins> ExpectedFrame(QWidget& window);

// Sends ExpectedFrame's request without waiting for the answer; nothing where no window manager will answer.
void RequestFrame(QWidget& window);

// At its QWindow's Show event, centres window's frame on area to the device pixel (scales not 1); whether it moved it.
bool CentreToTheDevicePixel(QWidget& window, const QRect& area);
