// Test entry point for the window tests: on the offscreen platform with a
// screen of 1280 x 1024 unless the caller picked another, with the program's
// desktop habits installed as the program does at start-up; or one of the
// locale and save-session probe runs.
#include "DesktopHabits.h"
#include "GuiTestRun.h"
#include "SaveSessionProbe.h"
#include "UserLocaleProbe.h"

int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv,
                       {{&IsUserLocaleProbe, &RunUserLocaleProbe}, {&IsSaveSessionProbe, &RunSaveSessionProbe}},
                       KALVO_OFFSCREEN_PLATFORM, &InstallDesktopHabits);
}
