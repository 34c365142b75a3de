// Test entry point for the window tests: one QApplication for the whole run,
// on the offscreen platform with a screen of 1280 x 1024 unless the caller
// picked another, with the program's desktop habits.
#include "DesktopHabits.h"
#include "SaveSessionProbe.h"
#include "UserLocaleProbe.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", KALVO_OFFSCREEN_PLATFORM);
    QApplication app(argc, argv);
    if (IsUserLocaleProbe())
        return RunUserLocaleProbe();
    if (IsSaveSessionProbe())
        return RunSaveSessionProbe();
    // As the program does at start-up.
    InstallDesktopHabits();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
