#include "KalvoFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// A font whose every property is its own: QFont() copies the application's
// font, which a platform theme may have made bold, slanted or underlined by
// the time a window is made. Spacing and stretch are left unset: setting
// them, even to their defaults, makes laying out the chart's labels slower.
QFont PlainFont(const QStringList& families, QFont::StyleHint hint, int pixelSize)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

// "Book Antiqua" where installed, otherwise its closest free relative URW
// P052, otherwise any serif; black text is the caller's palette. Pixel size
// as given.
QFont KalvoFont(int pixelSize)
{
    // Book Antiqua where it is installed, else URW's P052, and for characters
    // either lacks, another serif. A family asked for but missing costs the
    // start two look-ups of its fall-backs, so it is asked for only where the
    // font database (already read for the first window) has it.
    static const QStringList families = QFontDatabase::hasFamily(QStringLiteral("Book Antiqua"))
                                            ? QStringList{QStringLiteral("Book Antiqua"), QStringLiteral("P052")}
                                            : QStringList{QStringLiteral("P052")};
    return PlainFont(families, QFont::Serif, pixelSize);
}

// The font of every control the windows leave on the default font: Liberation
// Sans where installed, otherwise a sans of the same metrics (Arimo, Arial),
// otherwise Qt's default sans; KalvoUiPixelSize pixels, regular. Every
// property is set, so that it replaces a font in full. KalvoUiPixelSize is
// what the tightest text allows: a six-digit count in a 40-pixel column
// needs 10 at most.
QFont KalvoUiFont()
{
    QFont font = PlainFont({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")},
                           QFont::SansSerif, KalvoUiPixelSize);
    // Every property its own, the default weight and style included, so that
    // no font a widget would otherwise take (a platform theme's for buttons,
    // headers or item views, bold or large) shows through.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
