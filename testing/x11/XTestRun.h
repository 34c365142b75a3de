#pragma once
// The body of main() for a program's tests that need a real X server: run
// them under scripts/xsession.sh, with its window manager or without one.
// Without a usable X server they fail at once and say why; only listing them
// (CTest's discovery at build time) works anywhere.

// Connects to the X server (or, for a listing, takes the offscreen
// platform), makes the QApplication, calls startUp (what the program itself
// does at start-up, if anything) and runs the tests; returns main's result.
int RunXTests(int argc, char** argv, void (*startUp)() = nullptr);
