// The frame that Qt's platform plugin knows for a window, where the window
// system is not asked: on platforms whose plugin draws the frame (Windows,
// from the window's style, before the window is shown) and on the offscreen
// platform, which draws one of its own.
#include "WindowFramePlugin.h"

#include <QWidget>
#include <QWindow>

std::optional<QMargins> PluginFrame(QWidget& window)
{
    // Called for its effect: it creates the native window that windowHandle() then finds.
    window.winId();
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins frame = handle->frameMargins();
        const qreal scale = handle->devicePixelRatio();
        return QMargins(qRound(frame.left() * scale), qRound(frame.top() * scale), qRound(frame.right() * scale),
                        qRound(frame.bottom() * scale));
    }
    return std::nullopt;
}
