#pragma once
// The platform's part of NoSettings.h (Qt's user settings on Windows: HKEY_CURRENT_USER\Software\QtProject).

// Until the matching ReleaseUserRegistry (calls nest), the process's HKEY_CURRENT_USER holds no key; Windows only.
void HoldUserRegistry();

// Ends one HoldUserRegistry; the last gives back the process's own key.
void ReleaseUserRegistry();
