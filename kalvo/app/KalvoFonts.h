#pragma once
#include <QFont>

// Book Antiqua, else URW P052, else a serif, at pixelSize.
QFont KalvoFont(int pixelSize);

// KalvoUiFont's size: the largest at which every text fits its cell or control.
inline constexpr int KalvoUiPixelSize = 10;

// The controls' font: Liberation Sans, else Arimo or Arial, else Qt's sans, KalvoUiPixelSize, every property set.
QFont KalvoUiFont();
