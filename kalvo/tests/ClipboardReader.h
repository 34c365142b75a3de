#pragma once
// The X server test binary doubles as another X client that reads the
// clipboard (see KalvoOnXTest.cpp).

// True when this process was started as the reader.
bool IsClipboardReader();

// Prints the clipboard's plain text, a line "--html--" and its HTML; the
// exit code is 0 when it held both.
int RunClipboardReader(int argc, char** argv);
