#pragma once
// The probe run of the window-test binary that NoSettingsTest.cpp starts in
// a fresh home folder: where Qt keeps its settings is fixed for the life of
// a process.

// Whether this run is the probe (its environment says so).
bool IsSettingsProbe();

// Starts as the programs do (StartOnDesktop), or without that when its
// environment says so, then saves through Qt's own file dialog and stores a
// value in Qt's user settings, as Qt's dialogs do; returns main's result.
int RunSettingsProbe();
