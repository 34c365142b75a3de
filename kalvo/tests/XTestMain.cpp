// Kalvo's tests on a real X server (see XTestRun.h).
#include "ClipboardReader.h"
#include "DesktopHabits.h"
#include "QtTranslations.h"
#include "XTestRun.h"

int main(int argc, char** argv)
{
    if (IsClipboardReader())
        return RunClipboardReader(argc, argv);
    // As the program does at start-up: Qt's texts in the user's language,
    // and the desktop habits.
    return RunXTests(argc, argv, [] {
        InstallQtTranslations();
        InstallDesktopHabits();
    });
}
