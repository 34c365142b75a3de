#pragma once
// What the desktop knows a program by: its menu entry and its icon.

#include <QIcon>
#include <QString>

// Sets the desktop file name and the window icon (the theme's of that name,
// else BuiltInIcon); call before the first window.
void SetDesktopIdentity(const QString& desktopId);

// The largest icon size the windows carry until the first has been shown.
inline constexpr int StartIconLargest = 48;

// The program's built-in icon (:/icons/<desktopId>/<size>x<size>/, PNG) in
// sizes up to largest; a null icon when it has none.
QIcon BuiltInIcon(const QString& desktopId, int largest = 1 << 30);
