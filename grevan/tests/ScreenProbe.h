#pragma once
// The probe run of the window-test binary that BoxDetailsLayoutTest.cpp
// starts on a small offscreen screen: a process's screens are fixed when
// its application object is made.

// Whether this run is the probe (its environment says so).
bool IsScreenProbe();

// Runs the whole program on a graph with long details lines, opens the box's
// details, and prints the screen's available area, where the run window was
// shown and whether the box's outer frame stayed within the screen; returns
// main's result.
int RunScreenProbe();
