// The decimal separator comes from the user's locale as it stands when the
// program starts. QLocale::system() is fixed for the life of a process, so
// each case runs this test binary again, with the locale set in its
// environment, as a probe that starts the windows the way the program does
// (no separator forced), confirms order 2 and prints the average cell.
#include "UserLocaleProbe.h"

#include "EditBox.h"
#include "FoAblak.h"
#include "KalvoGuiFixture.h"
#include "ProbeChild.h"
#include "StringGrid.h"
#include "TestSupport.h"
#include "WindowOwner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

using kalvo_test::PrintTo;

constexpr char ProbeVariable[] = "KALVO_LOCALE_PROBE";

struct LocaleCase {
    const char* name;
    const char* locale;
    const char* average; // of order 2, as the grid shows it
};

// clang-format off
const LocaleCase LocaleCases[] = {
    {.name = "Hungarian", .locale = "hu_HU.UTF-8", .average = "0,5"},
    {.name = "C", .locale = "C", .average = "0.5"},
};
// clang-format on

class UserLocale : public LocaleTest<LocaleCase> {};

TEST_P(UserLocale, TheGridShowsTheSeparatorOfTheLocaleAtStartUp)
{
    const LocaleCase& c = GetParam();

    QTemporaryDir folder;
    QProcessEnvironment env = ProbeEnvironment(ProbeVariable, QStringLiteral("1"));
    SetProbeLocale(env, c.locale, false);
    QProcess probe;
    ASSERT_TRUE(RunProbe(probe, env, folder.path(), 30000)) << "the probe did not end";
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.readAllStandardOutput().trimmed().toStdString(), c.average);
}

INSTANTIATE_TEST_SUITE_P(Locales, UserLocale, testing::ValuesIn(LocaleCases), kalvo_test::RowName{});

} // namespace

bool IsUserLocaleProbe()
{
    return qEnvironmentVariableIsSet(ProbeVariable);
}

int RunUserLocaleProbe()
{
    MakeWindows(LocaleDecimalSeparator());
    TheWindows().ShowMainWindow();
    if (!QTest::qWaitForWindowActive(TheMain()))
        return 2;
    QCoreApplication::processEvents();
    TheMain()->edN->setText(QStringLiteral("2"));
    QTest::keyClick(TheMain()->edN, Qt::Key_Return);
    std::printf("%s\n", TheMain()->sgInvDb->Cell(3, 2).toUtf8().constData());
    DropWindows();
    return 0;
}
