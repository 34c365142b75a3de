#pragma once
// The frame that Qt's platform plugin knows for a window, where the window
// system is not asked: on platforms whose plugin draws the frame (Windows,
// from the window's style, before the window is shown) and on the offscreen
// platform, which draws one of its own.

#include <QMargins>

#include <optional>

class QWidget;

// The plugin's frame of window in device pixels, as ExpectedFrame gives it
// (WindowFrame.h); creates window's native window (hidden) to learn it.
std::optional<QMargins> PluginFrame(QWidget& window);
