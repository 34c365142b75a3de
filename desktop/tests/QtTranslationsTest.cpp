// Qt's own texts follow the user's locale once InstallQtTranslations has
// run: Hungarian under hu_HU.UTF-8, English under C. The locale Qt reads is
// fixed for a process, so each case runs this binary again as a probe with
// the locale in its environment, and compares what the probe's widgets show.
#include "TranslationProbe.h"

#include "ProbeChild.h"
#include "QtTranslations.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>

namespace {

constexpr char ProbeVariable[] = "DESKTOP_TRANSLATION_PROBE";

struct TranslationCase {
    const char* name;
    const char* locale;
    bool installed; // what InstallQtTranslations says
    // The edit box's context menu, an entry a line (without the shortcuts,
    // which the platform chooses), then the details button; Hungarian as
    // Qt's qtbase_hu.qm has it.
    const char* texts;
};

// clang-format off
const TranslationCase TranslationCases[] = {
    {.name = "Hungarian", .locale = "hu_HU.UTF-8", .installed = true,
     .texts = "&Visszavonás\nÚj&ra\n&Kivágás\n&Másolás\n&Beillesztés\nTörlés\nÖsszes kijelölése\n"
              "Részletek megjelenítése…"},
    {.name = "C", .locale = "C", .installed = false,
     .texts = "&Undo\n&Redo\nCu&t\n&Copy\n&Paste\nDelete\nSelect All\nShow Details..."},
};
// clang-format on

class QtTranslations : public LocaleTest<TranslationCase> {};

TEST_P(QtTranslations, QtsTextsAreInTheLanguageOfTheLocale)
{
    const TranslationCase& c = GetParam();

    QProcessEnvironment env = ProbeEnvironment(ProbeVariable, QStringLiteral("1"));
    SetProbeLocale(env, c.locale, true);
    QProcess probe;
    ASSERT_TRUE(RunProbe(probe, env, QString(), 30000)) << "the probe did not end";
    EXPECT_EQ(probe.exitCode(), c.installed ? 0 : 1) << "0: a translation was installed, 1: none was";
    const QString texts = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    EXPECT_EQ(texts.toStdString(), c.texts) << probe.readAllStandardError().toStdString();
}

// A row prints as its name, so that no test name carries the row's bytes.
using case_table::PrintTo;

INSTANTIATE_TEST_SUITE_P(Locales, QtTranslations, testing::ValuesIn(TranslationCases), case_table::RowName{});

} // namespace

bool IsTranslationProbe()
{
    return qEnvironmentVariableIsSet(ProbeVariable);
}

int RunTranslationProbe()
{
    const bool installed = InstallQtTranslations();
    QStringList texts;
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("title"), QStringLiteral("text"), QMessageBox::Ok);
    box.setDetailedText(QStringLiteral("details"));
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole)
            texts << button->text();
    }
    std::fputs(texts.join(QLatin1Char('\n')).toUtf8().constData(), stdout);
    return installed ? 0 : 1;
}
