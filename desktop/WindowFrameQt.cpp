#include "WindowFrame.h"

#include <QWidget>
#include <QWindow>

std::optional<QMargins> ExpectedFrame(QWidget& window)
{
    // The platform plugin tells once the window exists: on Windows from the
    // window's style, before it is shown.
    window.winId();
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins frame = handle->frameMargins();
        const qreal scale = handle->devicePixelRatio();
        return QMargins(qRound(frame.left() * scale), qRound(frame.top() * scale), qRound(frame.right() * scale),
                        qRound(frame.bottom() * scale));
    }
    return std::nullopt;
}

void RequestFrame(QWidget&)
{
    // The plugin knows the frame without asking anybody.
}

bool CentreToTheDevicePixel(QWidget&, const QRect&)
{
    // Qt's own places are the only ones there.
    return false;
}
