// Entry point of the desktop plumbing's window tests: one QApplication for
// the run, on the offscreen platform unless the caller picked another. Run
// as a translation probe (QtTranslationsTest.cpp), it prints Qt's texts
// instead; as a settings probe (NoSettingsTest.cpp), it saves through Qt's
// file dialog.
#include "SettingsProbe.h"
#include "TranslationProbe.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (IsTranslationProbe())
        return RunTranslationProbe();
    if (IsSettingsProbe())
        return RunSettingsProbe();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
