#include "WindowFrame.h"

#include <QWidget>
#include <QWindow>

std::optional<QMargins> ExpectedFrame(QWidget& window)
{
    // The platform plugin tells once the window exists: on Windows from the
    // window's style, before it is shown.
    window.winId();
    if (QWindow* handle = window.windowHandle())
        return handle->frameMargins();
    return std::nullopt;
}

bool CentreToTheDevicePixel(QWidget&, const QRect&)
{
    // Qt's own places are the only ones there.
    return false;
}
