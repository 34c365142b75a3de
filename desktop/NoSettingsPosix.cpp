#include "NoSettingsPlatform.h"

// Qt's settings of the user are files here, which KeepNoSettings moves.
void HoldUserRegistry()
{
}

void ReleaseUserRegistry()
{
}
