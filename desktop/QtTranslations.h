#pragma once

// Installs Qt's own texts in the system locale's language; whether there was
// a translation (none for C or English). Call before the first window.
bool InstallQtTranslations();
