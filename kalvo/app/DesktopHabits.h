#pragma once

// Installs what desktop users expect of every window (DesktopHabits.cpp), before the windows; a repeat does nothing.
void InstallDesktopHabits();
