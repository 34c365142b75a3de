// Saving a chart as a user does, in a session of its own: the save dialog
// and its question whether to replace a file speak the language of the
// user's locale (Qt's own texts, Hungarian under hu_HU, English under C), and
// the save writes nothing but the chart: no settings file, no dialog history,
// nothing at all in the home folder. The locale Qt reads and the place of
// its settings are fixed for a process, so each case runs this test binary
// again, with the locale and a fresh home folder in its environment, as a
// probe that starts the way the program does and saves the chart of order 3
// over an older file through the dialog; the probe prints the texts it saw.
#include "SaveSessionProbe.h"

#include "ChartWindow.h"
#include "DesktopHabits.h"
#include "DesktopStart.h"
#include "EditBox.h"
#include "FoAblak.h"
#include "FolderListing.h"
#include "KalvoGuiFixture.h"
#include "ProbeChild.h"
#include "TestSupport.h"
#include "WindowOwner.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kalvo_test::PrintTo;

constexpr char ProbeVariable[] = "KALVO_SAVE_SESSION_PROBE";

struct SessionCase {
    std::string name;
    const char* locale;
    // The dialog's labels and buttons, then the question and its buttons,
    // one a line, as the probe prints them ("|" for a line break inside).
    std::string texts;
};

// clang-format off
const SessionCase SessionCases[] = {
    {.name = "Hungarian", .locale = "hu_HU.UTF-8",
     .texts = "Keresés itt:\nFájl &neve:\nFájlok típusa:\nMenté&s\nMégse\n"
              "Grafikon.3.png már létezik.|Szeretné lecserélni?\n&Igen\n&Nem"},
    {.name = "C", .locale = "C",
     .texts = "Look in:\nFile &name:\nFiles of type:\n&Save\nCancel\n"
              "Grafikon.3.png already exists.|Do you want to replace it?\n&Yes\n&No"},
};
// clang-format on

class SaveSession : public LocaleTest<SessionCase> {};

TEST_P(SaveSession, TheDialogSpeaksTheLocalesLanguageAndOnlyTheChartIsWritten)
{
    const SessionCase& c = GetParam();

    QTemporaryDir home;
    QTemporaryDir work;
    QProcessEnvironment env = ProbeEnvironment(ProbeVariable, QStringLiteral("1"));
    SetProbeLocale(env, c.locale, true);
    SetFreshHome(env, home.path());
    QProcess probe;
    ASSERT_TRUE(RunProbe(probe, env, work.path(), 60000)) << "the probe did not end";
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toStdString(), c.texts);

    EXPECT_EQ(Everything(home.path()), std::vector<std::string>()) << "written into the home folder";
    const std::vector<std::string> expected = {"Eloszlas.1",   "Eloszlas.2",   "Eloszlas.3",  "Grafikon.3.png",
                                               "Gyakorisag.1", "Gyakorisag.2", "Gyakorisag.3"};
    EXPECT_EQ(Everything(work.path()), expected);
    QImage chart;
    EXPECT_TRUE(chart.load(QDir(work.path()).filePath(QStringLiteral("Grafikon.3.png")), "PNG"));
}

INSTANTIATE_TEST_SUITE_P(Locales, SaveSession, testing::ValuesIn(SessionCases), kalvo_test::RowName{});

// The label's text and the buttons of the dialog's button box, one a line.
QStringList DialogTexts(QFileDialog& dialog)
{
    QStringList texts;
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        texts << dialog.findChild<QLabel*>(QString::fromLatin1(label))->text();
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (const QDialogButtonBox::StandardButton button : {QDialogButtonBox::Save, QDialogButtonBox::Cancel}) {
        if (const QPushButton* shown = buttons->button(button))
            texts << shown->text();
    }
    return texts;
}

} // namespace

bool IsSaveSessionProbe()
{
    return qEnvironmentVariableIsSet(ProbeVariable);
}

int RunSaveSessionProbe()
{
    // As the program starts, in the current folder.
    if (StartOnDesktop({QStringLiteral("Kalvo"), QStringLiteral("kalvo"), QStringLiteral("hu.kalvogrevan.Kalvo")},
                       {QStringLiteral("kalvo")}, QString()))
        return 2;
    InstallDesktopHabits();
    MakeWindows(LocaleDecimalSeparator());
    TheWindows().ShowMainWindow();
    if (!QTest::qWaitForWindowActive(TheMain()))
        return 3;
    TheMain()->edN->setText(QStringLiteral("3"));
    QTest::keyClick(TheMain()->edN, Qt::Key_Return);
    TheWindows().ShowChartWindow();
    if (!QTest::qWaitForWindowActive(TheChart()))
        return 4;

    // Over an older file, so that the dialog asks whether to replace it.
    WriteFile(QStringLiteral("Grafikon.3.png"), "old");
    QStringList texts;
    ErrorBoxAnswerer boxes;
    boxes.answer = QMessageBox::Yes;
    SaveDialogAnswerer dialog(QStringLiteral("Grafikon.3.png"), [&](QFileDialog& d) { texts << DialogTexts(d); });
    QTest::mouseClick(TheChart()->btSave, Qt::LeftButton);
    if (!dialog.answered || boxes.seen.size() != 1)
        return 5;
    texts << QString(boxes.seen[0].text).replace(QLatin1Char('\n'), QLatin1Char('|'));
    texts << boxes.seen[0].buttonTexts;
    std::fputs(texts.join(QLatin1Char('\n')).toUtf8().constData(), stdout);
    DropWindows();
    return 0;
}
