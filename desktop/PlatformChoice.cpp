#include "PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

#include <string_view>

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
