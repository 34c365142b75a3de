#pragma once
// The probe run QtTranslationsTest.cpp starts under each locale (Qt's locale is fixed for a process's life).

// Whether this run is the probe (its environment says so).
bool IsTranslationProbe();

// Installs Qt's translations as the programs do, prints a line edit's menu texts and a message box's details
// button's text, a line each, and returns main's result.
int RunTranslationProbe();
