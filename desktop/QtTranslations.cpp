#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Loads Qt's translation of its base module (qtbase_<language>.qm from Qt's
// translations folder) for the user's locale as the system reports it, and
// installs it on the running application. Returns whether one was found and
// installed; for a locale Qt has no translation for (C, English) none is,
// and Qt's texts stay English. Call once, after the QApplication exists and
// before the first window is made.
bool InstallQtTranslations()
{
    // qtbase holds every text of Qt Widgets the programs show; the catalogue
    // "qt" would also pull in modules they do not use, and fails as a whole
    // when one of those is missing.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
