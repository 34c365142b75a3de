// Neither program keeps state between runs: after a start as the programs
// start (StartOnDesktop), Qt's file dialog and Qt's user settings write
// nothing into the home folder. The place of Qt's settings is fixed for a
// process, so each case runs this binary again as a probe in a fresh home
// folder, and lists what the probe left there. Without the start, the same
// probe leaves Qt's settings file there, which shows that the listing sees it.
#include "SettingsProbe.h"

#include "DesktopStart.h"
#include "FolderListing.h"
#include "ProbeChild.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char ProbeVariable[] = "DESKTOP_SETTINGS_PROBE";

// Runs the probe with a fresh home folder and no XDG folders of the caller's;
// gives what it left in the home folder.
std::vector<std::string> LeftInAFreshHome(const QString& mode)
{
    QTemporaryDir home;
    QTemporaryDir work;
    QProcessEnvironment env = ProbeEnvironment(ProbeVariable, mode);
    SetFreshHome(env, home.path());
    QProcess probe;
    EXPECT_TRUE(RunProbe(probe, env, work.path(), 30000)) << "the probe did not end";
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(Everything(work.path()), std::vector<std::string>({"saved"})) << "the dialog was not answered";
    return Everything(home.path());
}

TEST(NoSettings, AStartAsTheProgramsStartLeavesTheHomeFolderAsItWas)
{
    EXPECT_EQ(LeftInAFreshHome(QStringLiteral("start")), std::vector<std::string>());
}

TEST(NoSettings, WithoutItQtWouldKeepItsSettingsThere)
{
    const std::vector<std::string> left = LeftInAFreshHome(QStringLiteral("plain"));
    EXPECT_NE(std::find(left.begin(), left.end(), ".config/QtProject.conf"), left.end());
}

} // namespace

bool IsSettingsProbe()
{
    return qEnvironmentVariableIsSet(ProbeVariable);
}

int RunSettingsProbe()
{
    if (qEnvironmentVariable(ProbeVariable) == QLatin1String("start")) {
        const DesktopProgram program{QStringLiteral("Probe"), QStringLiteral("probe"), QStringLiteral("hu.probe")};
        if (StartOnDesktop(program, {QStringLiteral("probe")}, QString()))
            return 2;
    }
    // A name typed into Qt's own save dialog and Enter, as a user saves.
    QFileDialog dialog(nullptr, QStringLiteral("probe"), QDir::currentPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QTimer::singleShot(0, &dialog, [&dialog] {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(name, QStringLiteral("saved"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    if (dialog.exec() != QDialog::Accepted)
        return 3;
    QFile(dialog.selectedFiles().value(0)).open(QIODevice::WriteOnly);

    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.setValue(QStringLiteral("probe"), 1);
    settings.sync();
    return 0;
}
