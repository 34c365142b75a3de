#include "PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

#include <string_view>

// On Linux and the other X desktops: unless the user has chosen a platform
// (QT_QPA_PLATFORM set and not empty, or Qt's -platform argument), asks Qt
// for X first and native Wayland only where X cannot be reached
// ("xcb;wayland", through QT_QPA_PLATFORM). Wayland lets no program place
// its own windows, and every window of these programs has its place; on a
// Wayland session the X server (Xwayland) keeps those places. Does nothing
// on other systems. Call before the QApplication is made, with main's
// arguments.
void ChoosePlatform([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Qt takes its options with one dash or two, the value as the next
    // argument.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return;
    }
    // Without an X server Qt says so ("could not connect to display") and
    // goes on to Wayland; with one, Wayland is never tried, so no warning
    // about a missing Wayland plugin either.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
#endif
}
