#pragma once
// What desktop users expect of every window, installed once for the whole
// program (the list: DesktopHabits.cpp).

// Installs them on the running QApplication before the windows; again,
// nothing changes.
void InstallDesktopHabits();
