#pragma once
#include <QFont>

// "Book Antiqua" where installed, otherwise its closest free relative URW
// P052, otherwise any serif; black text is the caller's palette. Pixel size
// as given.
QFont KalvoFont(int pixelSize);

// The pixel size of KalvoUiFont: the largest at which every text the windows
// can show fits its grid cell or control at the designed sizes (the widest,
// a six-digit count in a 40-pixel column, needs at most 10).
inline constexpr int KalvoUiPixelSize = 10;

// The font of every control the windows leave on the default font: Liberation
// Sans where installed, otherwise a sans of the same metrics (Arimo, Arial),
// otherwise Qt's default sans; KalvoUiPixelSize pixels, regular. Every
// property is set, so that it replaces a font in full.
QFont KalvoUiFont();
