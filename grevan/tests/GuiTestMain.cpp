// Entry point of Grevan's window tests: one QApplication for the whole run,
// on the offscreen platform (Windows: its own) unless the caller picked another; or the probe
// run of the small-screen test (ScreenProbe.h).
#include "ScreenProbe.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", GREVAN_TEST_PLATFORM);
    QApplication app(argc, argv);
    if (IsScreenProbe())
        return RunScreenProbe();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
