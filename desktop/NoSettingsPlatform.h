#pragma once
// The platform's part of NoSettings.h: Qt keeps the user's settings in the
// registry on Windows, where no path of QSettings reaches them.

// Until the matching ReleaseUserRegistry, maps this process's
// HKEY_CURRENT_USER onto a key that has no keys of the user and in which no
// key can be made, so that Qt's settings of the user are neither read nor
// written; calls nest. If the key cannot be had, the registry stays as it
// is. Nothing on other platforms.
void HoldUserRegistry();

// Ends one HoldUserRegistry; the last one gives the process its own
// HKEY_CURRENT_USER back.
void ReleaseUserRegistry();
