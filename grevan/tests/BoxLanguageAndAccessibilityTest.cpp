// What the run's boxes say besides their texts, through the real widgets on
// the offscreen platform: Qt's Hungarian translates the details button and
// nothing else, and assistive technology hears of each box as an alert.
#include "RunWindow.h"

#include "CaseTable.h"
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using grevan_test::PrintTo;

// ---- Qt's Hungarian -------------------------------------------------------------------

struct LanguageCase {
    const char* name;
    std::optional<QByteArray> file = std::nullopt; // none: no graph file
    const char* title;                             // none: the program's name
};

// clang-format off
const LanguageCase LanguageCases[] = {
    {.name = "Report", .file = ChainGraph(), .title = "Information"},
    {.name = "StuckWalk", .file = QByteArray("1 2 3"), .title = "Warning"},
    {.name = "LoadError", .title = nullptr},
};
// clang-format on

class QtsHungarian : public testing::TestWithParam<LanguageCase> {
protected:
    void TearDown() override { QCoreApplication::removeTranslator(&m_translator); }
    QTranslator m_translator;
};

// The texts the program promises stay as they are; only Qt's own, the
// details button's, are Hungarian.
TEST_P(QtsHungarian, TranslatesTheDetailsButtonAlone)
{
    const LanguageCase& c = GetParam();
    if (!m_translator.load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "Qt's Hungarian translation (qtbase_hu.qm, Debian package qt6-translations-l10n) is not "
                        "installed";
    QCoreApplication::installTranslator(&m_translator);
    RunFolder folder(c.file);
    BoxAnswerer answerer(BoxAnswerer::OpenDetails);
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.title.toStdString(), c.title ? c.title : ProgramName());
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box.detailsButton.toStdString(), "Részletek megjelenítése…");
    EXPECT_EQ(box.detailsButtonOpen.toStdString(), "Részletek elrejtése…");
}

INSTANTIATE_TEST_SUITE_P(Boxes, QtsHungarian, testing::ValuesIn(LanguageCases), grevan_test::RowName{});

// ---- Assistive technology -------------------------------------------------------------

// The box tells assistive technology it is an alert, as a message box does
// (a plain dialog says Dialog).
TEST(BoxAccessibility, RoleIsAlertMessage)
{
    QAccessible::Role role = QAccessible::NoRole;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&role](QDialog& box) {
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box))
            role = face->role();
    });
    ShowInformationBox("szöveg", "részletek");
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(role, QAccessible::AlertMessage);
    QDialog plain;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog) << "other dialogs keep their role";
}

// Assistive technology hears of the box as an alert once it is shown, as of
// a message box, each time, and of no plain dialog.
std::vector<QObject*> AlertsSeen;

void NoteAlert(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Alert)
        AlertsSeen.push_back(event->object());
}

TEST(BoxAccessibility, ShownBoxIsAnnouncedAsAnAlert)
{
    AlertsSeen.clear();
    // As when a screen reader listens: the events reach the handler only
    // while the platform's accessibility is active.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    const bool wasActive = platform->isActive();
    QAccessible::installUpdateHandler(&NoteAlert);
    platform->setActive(true);
    std::vector<QObject*> seenWhileUp;
    QObject* shown = nullptr;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&](QDialog& box) {
        seenWhileUp = AlertsSeen;
        shown = &box;
    });
    ShowWarningBox("szöveg", "részletek");
    {
        QDialog plain;
        plain.show();
        QCoreApplication::processEvents();
    }
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(wasActive);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    ASSERT_EQ(seenWhileUp.size(), 1u) << "one alert while the box is up";
    EXPECT_EQ(seenWhileUp.front(), shown);
    EXPECT_EQ(AlertsSeen.size(), 1u) << "a plain dialog is no alert";
}

} // namespace
