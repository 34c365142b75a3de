// Kalvo's windows with Qt's own texts in Hungarian (its qtbase translation
// installed, as the program installs it under a Hungarian locale), on the
// offscreen platform: what Qt draws itself speaks Hungarian (the order box's
// context menu), and every text the program gives keeps its words, the
// error report's buttons included.
#include "KalvoGuiFixture.h"

#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

class InHungarian : public KalvoWindows {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_qt.load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"),
                              QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            << "Qt's Hungarian translation is missing (Debian package qt6-translations-l10n)";
        QCoreApplication::installTranslator(&m_qt);
        KalvoWindows::SetUp();
    }
    void TearDown() override
    {
        KalvoWindows::TearDown();
        QCoreApplication::removeTranslator(&m_qt);
    }

private:
    QTranslator m_qt;
};

QStringList Sorted(QStringList texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

TEST_F(InHungarian, TheOrderBoxsContextMenuIsQtsHungarian)
{
    const std::unique_ptr<QMenu> menu(TheMain()->edN->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0), "&Visszavonás");
}

TEST_F(InHungarian, TheErrorReportsButtonsAreOkAndCancelAsItsTextSays)
{
    ASSERT_TRUE(QDir().mkdir("Eloszlas.2"));
    Start();
    Confirm("2");
    ASSERT_EQ(boxes.seen.size(), 1u);
    const SeenErrorBox& box = boxes.seen.front();
    EXPECT_EQ(box.text, "Access denied.\n\nPress Ok to ignore.\nPress Cancel to stop the program.");
    EXPECT_EQ(Sorted(box.buttonTexts), QStringList({"Cancel", "OK"}));
}

TEST_F(InHungarian, TheWindowsTextsAreTheProgramsOwn)
{
    EXPECT_EQ(Main().windowTitle(), "Permutációk");
    EXPECT_EQ(Dist().windowTitle(), "Eloszlások");
    for (const auto& [button, text] : {std::pair{Main().btVege, "&Vége"}, std::pair{Main().btEloszlas, "&Eloszlás"},
                                       std::pair{Main().bbInfo, "&Help"}, std::pair{Dist().btBecsuk, "&Becsuk"},
                                       std::pair{Dist().btChart, "&Grafikon"}})
        EXPECT_EQ(button->text(), QString::fromUtf8(text));
}
