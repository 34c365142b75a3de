#pragma once
// True when this process was started as the clipboard reader, the X server test binary doubling as
// another X client (KalvoKeysOnXTest.cpp).
bool IsClipboardReader();
// Prints the clipboard's plain text, a line "--html--" and its HTML; exit code 0 when it held both.
int RunClipboardReader(int argc, char** argv);
