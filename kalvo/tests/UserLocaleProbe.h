#pragma once
// The window-test binary doubles as a probe that starts Kalvo's windows under
// the locale of its environment (see UserLocaleTest.cpp).

// True when this process was started as the probe.
bool IsUserLocaleProbe();

// Starts the windows as the program does, confirms order 2 and prints the
// average cell of row 2; the exit code is 0 on success.
int RunUserLocaleProbe();
