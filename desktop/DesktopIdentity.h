#pragma once
// What the desktop knows a program by: the menu entry it belongs to and its
// icon, on every window and box it shows.

#include <QIcon>
#include <QString>

// Sets the desktop file name (desktopId, the menu entry's name without
// ".desktop", also the icon's name) and the application-wide window icon:
// the icon theme's icon of that name, or where the theme has none, the copy
// built into the program (BuiltInIcon). The theme is asked, and the built-in
// copy's sizes above StartIconLargest are read, only once the first window
// has been shown; until then the windows carry the built-in copy's small
// sizes. Call once the QApplication exists, before the first window is made.
void SetDesktopIdentity(const QString& desktopId);

// The largest size of the icon the windows carry until the first one has
// been shown: what task bars and window lists draw at scale 1.
inline constexpr int StartIconLargest = 48;

// The copy of the program's icon built into it: the PNG renderings that its
// build puts among its resources under :/icons/<desktopId>/ (one per size,
// as <size>x<size>/<desktopId>.png), those up to largest pixels; a null icon
// when it has none. PNG needs no image plugin, so the copy shows wherever Qt
// runs.
QIcon BuiltInIcon(const QString& desktopId, int largest = 1 << 30);
