#pragma once
// The platform's part of NoSettings.h: Windows keeps Qt's settings of the
// user in the registry, HKEY_CURRENT_USER\Software\QtProject.

// Until the matching ReleaseUserRegistry (calls nest), maps the process's
// HKEY_CURRENT_USER onto a key where no key can be read or made; if that
// key cannot be had, nothing changes. Nothing on other platforms.
void HoldUserRegistry();

// Ends one HoldUserRegistry; the last gives back the process's own key.
void ReleaseUserRegistry();
