#include "WindowFrame.h"

#include "WindowFramePlugin.h"

#include <QWidget>

std::optional<QMargins> ExpectedFrame(QWidget& window)
{
    return PluginFrame(window);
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
