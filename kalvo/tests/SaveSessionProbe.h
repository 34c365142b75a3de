#pragma once
// The window-test binary doubles as a probe that saves a chart the way a
// user does, in the locale and home folder of its environment (see
// SaveSessionTest.cpp).

// True when this process was started as the probe.
bool IsSaveSessionProbe();

// Starts as the program does, saves the chart of order 3 through the save
// dialog over an older file and prints the dialog's and its question's
// texts; the exit code is 0 on success.
int RunSaveSessionProbe();
