#pragma once
// Which of Qt's window-system platforms a program runs on, chosen before the
// application object exists.

// On Linux and the other X desktops: unless the user has chosen a platform
// (QT_QPA_PLATFORM set and not empty, or Qt's -platform argument), asks Qt
// for X first and native Wayland only where X cannot be reached
// ("xcb;wayland", through QT_QPA_PLATFORM). Wayland lets no program place
// its own windows, and every window of these programs has its place; on a
// Wayland session the X server (Xwayland) keeps those places. Does nothing
// on other systems. Call before the QApplication is made, with main's
// arguments.
void ChoosePlatform(int argc, char** argv);
