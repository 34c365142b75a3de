// Entry point of the desktop plumbing's window tests. Run as a translation
// probe (QtTranslationsTest.cpp), it prints Qt's texts instead; as a settings
// probe (NoSettingsTest.cpp), it saves through Qt's file dialog.
#include "GuiTestRun.h"
#include "SettingsProbe.h"
#include "TranslationProbe.h"

int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv,
                       {{&IsTranslationProbe, &RunTranslationProbe}, {&IsSettingsProbe, &RunSettingsProbe}});
}
