// Test entry point for the window tests: one QApplication for the whole run,
// on the offscreen platform unless the caller picked another.
#include "UserLocaleProbe.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (IsUserLocaleProbe())
        return RunUserLocaleProbe();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
