#pragma once
// The frame Qt's platform plugin knows for a window (Windows, offscreen).

#include <QMargins>

#include <optional>

class QWidget;

// The plugin's frame of window in device pixels, as ExpectedFrame gives it
// (WindowFrame.h); creates window's native window (hidden) to learn it.
std::optional<QMargins> PluginFrame(QWidget& window);
