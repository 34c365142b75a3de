#pragma once
// The main window's tests' fixture: the windows of KalvoGuiFixture.h, and the
// colours of the order box edN as its palette gives them and as it is drawn.
#include "KalvoGuiFixture.h"

#include "EditBox.h"
#include "FoAblak.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>

namespace foablak {

// The window colour the application's palette gives widget's fields.
inline QColor WindowColour(const QWidget* widget)
{
    return QApplication::palette(widget).color(QPalette::Base);
}

// The field colour of edN's own palette: red while an entry stands rejected.
inline QColor EdNColour(const TfmPermutaciok& window)
{
    return window.edN->palette().color(QPalette::Base);
}

// A colour as drawn: the pixel near the right inner edge of the box, clear of
// the text.
inline QColor DrawnEdNColour(const TfmPermutaciok& window)
{
    const QImage image = window.edN->grab().toImage();
    return image.pixelColor(image.width() - 5, image.height() / 2);
}

// The windows as start-up makes them, for the main window's tests.
class FoAblak : public KalvoWindows {};

} // namespace foablak
