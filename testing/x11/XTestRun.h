#pragma once

// main() of the tests that need X (scripts/xsession.sh): the QApplication,
// startUp, the tests; fails at once, saying why, without X.
int RunXTests(int argc, char** argv, void (*startUp)() = nullptr);
