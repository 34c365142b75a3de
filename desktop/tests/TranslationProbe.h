#pragma once
// The probe run of the window-test binary that QtTranslationsTest.cpp starts
// under each locale: Qt's locale is fixed for the life of a process.

// Whether this run is the probe (its environment says so).
bool IsTranslationProbe();

// Installs Qt's translations as the programs do and prints, one a line, the
// texts of a QLineEdit's context menu and of a QMessageBox's details button;
// returns main's result.
int RunTranslationProbe();
