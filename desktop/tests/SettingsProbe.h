#pragma once
// The probe run NoSettingsTest.cpp starts in a fresh home (Qt's settings place is fixed for a process's life).

// Whether this run is the probe (its environment says so).
bool IsSettingsProbe();

// Saves through Qt's file dialog and stores a Qt user setting, after StartOnDesktop unless told not to; main's result.
int RunSettingsProbe();
