// Entry point of Grevan's window tests, on the offscreen platform (Windows:
// its own), or the probe run of the small-screen test (ScreenProbe.h).
#include "GuiTestRun.h"
#include "ScreenProbe.h"

int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv, {{&IsScreenProbe, &RunScreenProbe}}, GREVAN_TEST_PLATFORM);
}
