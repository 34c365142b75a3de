#pragma once
// Qt's own texts in the user's language: the file dialogs and their
// questions, the message boxes' buttons ("Show Details..."), the edit boxes'
// context menus.

// Loads Qt's translation of its base module (qtbase_<language>.qm from Qt's
// translations folder) for the user's locale as the system reports it, and
// installs it on the running application. Returns whether one was found and
// installed; for a locale Qt has no translation for (C, English) none is,
// and Qt's texts stay English. Call once, after the QApplication exists and
// before the first window is made.
bool InstallQtTranslations();
