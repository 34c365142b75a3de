#include "KalvoFonts.h"

#include <QStringList>

QFont KalvoFont(int pixelSize)
{
    // The families in order of preference; Qt takes the first one installed
    // without listing every family (which would cost the start), and for
    // characters it lacks, another serif.
    QFont font;
    font.setFamilies({QStringLiteral("Book Antiqua"), QStringLiteral("P052")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    return font;
}

QFont KalvoUiFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(KalvoUiPixelSize);
    // Every property its own, the default weight and style included, so that
    // no font a widget would otherwise take (a platform theme's for buttons,
    // headers or item views, bold or large) shows through.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
