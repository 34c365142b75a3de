#pragma once

// Installs Qt's texts in the system locale's language, before any window; whether it found any (none for C or English).
bool InstallQtTranslations();
