#pragma once
// main() of a program's window tests on Qt's offscreen platform, or one of
// the test program's probe runs (ProbeChild.h).

#include <QApplication>
#include <gtest/gtest.h>

#include <initializer_list>

// A probe run of the test program: whether this run is one, and its work.
struct GuiProbe {
    bool (*is)();
    int (*run)();
};

// Takes `platform` unless the caller chose one, makes the QApplication and
// runs the first probe that this run is, else startUp (when given) and the
// tests; returns main's result.
inline int RunGuiTests(int argc, char** argv, std::initializer_list<GuiProbe> probes,
                       const char* platform = "offscreen", void (*startUp)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    for (const GuiProbe& probe : probes) {
        if (probe.is())
            return probe.run();
    }
    if (startUp)
        startUp();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
