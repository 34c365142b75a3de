#include "NoSettingsPlatform.h"

#include <windows.h>

namespace {

// Holds open; file dialogs are made and destroyed in the GUI thread only.
int g_holds = 0;

} // namespace

void HoldUserRegistry()
{
    if (g_holds++ > 0)
        return;
    // HARDWARE is the volatile hive Windows builds at each start, with no
    // Software in it: a key below it must be volatile too
    // (ERROR_CHILD_MUST_BE_VOLATILE), Qt makes its keys non-volatile, and a
    // handle opened for reading may make none at all. So Qt's QSettings finds
    // no key to read and cannot make one to write, and gives up writing.
    // The mapping is the process's, so it is kept to the moments Qt reads
    // and writes its settings.
    HKEY readOnly = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE", 0, KEY_READ, &readOnly) != ERROR_SUCCESS)
        return;
    RegOverridePredefKey(HKEY_CURRENT_USER, readOnly);
    // The mapping keeps a handle of its own.
    RegCloseKey(readOnly);
}

void ReleaseUserRegistry()
{
    if (g_holds > 0 && --g_holds == 0)
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
}
