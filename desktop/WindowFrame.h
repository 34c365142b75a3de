#pragma once
// The frame a top-level window will get, asked before it is first mapped.

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// The frame widths (device pixels) the window system will draw around window,
// or std::nullopt when nobody can tell in advance; may create the hidden
// native window (who answers, how long it waits: WindowFrameX11.cpp).
std::optional<QMargins> ExpectedFrame(QWidget& window);

// Sends ExpectedFrame's request without waiting for the answer; nothing
// where no window manager will answer.
void RequestFrame(QWidget& window);

// Centres window's outer frame on area to the device pixel at scales other
// than 1, once its QWindow has its Show event; returns whether it moved it.
bool CentreToTheDevicePixel(QWidget& window, const QRect& area);
