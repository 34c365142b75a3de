#pragma once

#include <QIcon>
#include <QString>

// Sets the desktop file name to desktopId and the window icon (the theme's, else BuiltInIcon); call before any window.
void SetDesktopIdentity(const QString& desktopId);

// The largest icon size the windows carry until the first has been shown.
inline constexpr int StartIconLargest = 48;

// The built-in icon (:/icons/<desktopId>/<size>x<size>/, PNG) in sizes up to largest; a null icon when it has none.
QIcon BuiltInIcon(const QString& desktopId, int largest = 1 << 30);
