#pragma once
// What the desktop knows a program by: the menu entry it belongs to and its
// icon, on every window and box it shows.

#include <QIcon>
#include <QString>

// Sets the desktop file name (desktopId, the menu entry's name without
// ".desktop", also the icon's name) and the application-wide window icon:
// the icon theme's icon of that name, or where the theme has none, the copy
// built into the program (BuiltInIcon). The theme is asked only once the
// first window has been shown; until then, and for good where the theme has
// no such icon, the windows carry the built-in copy. Call once the
// QApplication exists, before the first window is made.
void SetDesktopIdentity(const QString& desktopId);

// The copy of the program's icon built into it: the PNG renderings that its
// build puts among its resources under :/icons/<desktopId>/ (one per size,
// as <size>x<size>/<desktopId>.png); a null icon when it has none. PNG
// needs no image plugin, so the copy shows wherever Qt runs.
QIcon BuiltInIcon(const QString& desktopId);
