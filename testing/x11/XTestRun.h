#pragma once
// main() of the tests that need a real X server (scripts/xsession.sh).

// Connects to X (offscreen for a listing), makes the QApplication, calls
// startUp and runs the tests; fails at once, saying why, without X.
int RunXTests(int argc, char** argv, void (*startUp)() = nullptr);
