#pragma once
#include <QFont>

// "Book Antiqua" where installed, otherwise its closest free relative URW
// P052, otherwise any serif; black text is the caller's palette. Pixel size
// as given.
QFont KalvoFont(int pixelSize);
