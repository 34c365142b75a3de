#include "KalvoFonts.h"

#include <QFontDatabase>
#include <QStringList>

QFont KalvoFont(int pixelSize)
{
    // The families are looked up once: the font database does not change
    // while the program runs.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate : {QStringLiteral("Book Antiqua"), QStringLiteral("P052")}) {
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return QString();
    }();

    QFont font(family.isEmpty() ? QStringLiteral("serif") : family);
    // Also for a named family: characters it lacks come from another serif.
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    return font;
}
