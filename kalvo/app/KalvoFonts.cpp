#include "KalvoFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <initializer_list>

namespace {

// The first of the candidates that is installed, or an empty name.
QString FirstInstalled(std::initializer_list<QString> candidates)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : candidates) {
        // A family installed by more than one foundry is listed as
        // "P052 [urw]", "P052 [UKWN]"; the plain name matches any of them.
        for (const QString& name : installed) {
            if (name.section(QStringLiteral(" ["), 0, 0).compare(candidate, Qt::CaseInsensitive) == 0)
                return candidate;
        }
    }
    return QString();
}

} // namespace

QFont KalvoFont(int pixelSize)
{
    // The families are looked up once: the font database does not change
    // while the program runs.
    static const QString family = FirstInstalled({QStringLiteral("Book Antiqua"), QStringLiteral("P052")});

    QFont font(family.isEmpty() ? QStringLiteral("serif") : family);
    // Also for a named family: characters it lacks come from another serif.
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    return font;
}

QFont KalvoUiFont()
{
    static const QString family =
        FirstInstalled({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});

    QFont font(family.isEmpty() ? QStringLiteral("sans-serif") : family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(KalvoUiPixelSize);
    // Every property its own, the default weight and style included, so that
    // no font a widget would otherwise take (a platform theme's for buttons,
    // headers or item views, bold or large) shows through.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
