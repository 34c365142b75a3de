// The body of main() for a program's tests that need a real X server: run
// them under scripts/xsession.sh, with its window manager or without one.
// Without a usable X server they fail at once and say why; only listing them
// (CTest's discovery at build time) works anywhere.
#include "XTestRun.h"

#include "XServerProbe.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

int RunXTests(int argc, char** argv, void (*startUp)())
{
    // Looked up by hand because the platform must be settled before QApplication exists, and
    // GoogleTest reads its flags only later.
    const bool listing = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::string_view(argument).starts_with("--gtest_list_tests");
    });
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        const QString problem = ConnectToXServer();
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s: these tests need a real X server; run them under scripts/xsession.sh (%s)\n",
                         argv[0], qPrintable(problem));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    if (startUp) {
        startUp();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
