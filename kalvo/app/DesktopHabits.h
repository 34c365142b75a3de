#pragma once

// Installs what desktop users expect of every window (DesktopHabits.cpp) on
// the QApplication, before the windows; calling it again changes nothing.
void InstallDesktopHabits();
