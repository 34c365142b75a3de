#pragma once
// Qt's own texts (file dialogs, box buttons, edit menus) in the user's language.

// Installs qtbase_<language>.qm for the system's locale; returns whether one
// was found (none for C or English). Call before the first window.
bool InstallQtTranslations();
