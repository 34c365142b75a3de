// Alt+letters through the real widgets on the offscreen platform: one that no
// control of the active window takes types nothing into the order box or the
// help text and does nothing else, while the buttons' accelerators still
// press their buttons.
#include "KalvoGuiFixture.h"

#include "ChartWindow.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "StringGrid.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

// The box's background is the palette's own, not the red of a rejection.
bool IsRed(const EditBox& box)
{
    return box.palette().color(QPalette::Base) == QColor(Qt::red);
}

// Every key that types a character with Alt held but is no accelerator of
// the main window (&Eloszlás, &Help and &Vége take E, H and V).
std::vector<Qt::Key> KeysNoMainControlTakes()
{
    std::vector<Qt::Key> keys;
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
        if (key != Qt::Key_E && key != Qt::Key_H && key != Qt::Key_V)
            keys.push_back(static_cast<Qt::Key>(key));
    }
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys.push_back(static_cast<Qt::Key>(key));
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Period, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Dollar})
        keys.push_back(key);
    return keys;
}

class AltLetter : public KalvoWindows {};

} // namespace

TEST_F(AltLetter, TheDistributionWindowsAltGAndAltBLeaveTheOrderBoxAsItWasAfterASecondEloszlasClick)
{
    Start();
    Confirm("4");
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();
    // The second click moves the windows back; the main window stays active.
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &Main());
    Main().edN->setFocus();
    Main().edN->end(false);

    QTest::keyClick(Main().edN, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(Main().edN, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(Main().edN->text().toStdString(), "4");
    QTest::keyClick(Main().edN, Qt::Key_Tab);
    EXPECT_EQ(Main().edN->text().toStdString(), "4");
    EXPECT_FALSE(IsRed(*Main().edN));
    EXPECT_EQ(Main().LastN, 4);
    // Nor did they reach the distribution window's buttons.
    EXPECT_TRUE(Dist().isVisible());
    EXPECT_EQ(TheChart(), nullptr);
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(AltLetter, NoAltLetterThatNoButtonTakesTypesIntoTheOrderBox)
{
    Start();
    Confirm("3");
    for (Qt::Key key : KeysNoMainControlTakes()) {
        Main().edN->setFocus();
        QTest::keyClick(Main().edN, key, Qt::AltModifier);
        EXPECT_EQ(Main().edN->text().toStdString(), "3") << "key " << QTest::toString(key);
    }
    QTest::keyClick(Main().edN, Qt::Key_Tab);
    EXPECT_FALSE(IsRed(*Main().edN));
    EXPECT_FALSE(Dist().isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &Main());
    // Plain letters and Shift still type.
    Main().edN->setFocus();
    Main().edN->end(false);
    QTest::keyClicks(Main().edN, QStringLiteral("xY"));
    EXPECT_EQ(Main().edN->text().toStdString(), "3xY");
}

TEST_F(AltLetter, NoAltLetterTypesIntoTheHelpText)
{
    WriteFile("Tajekoztato.inf", "egy\r\n");
    Start();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    TheInfo()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TheInfo()));
    QPlainTextEdit& memo = *TheInfo()->mmInfo;
    memo.setFocus();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_E, Qt::Key_G, Qt::Key_H, Qt::Key_V, Qt::Key_5})
        QTest::keyClick(&memo, key, Qt::AltModifier);
    EXPECT_EQ(memo.toPlainText().toStdString(), "egy");
    // The user may still type into it.
    QTest::keyClick(&memo, Qt::Key_Z);
    EXPECT_EQ(memo.toPlainText().size(), 4);
}

TEST_F(AltLetter, TheButtonsAcceleratorsStillPressThem)
{
    Start();
    QTest::keyClick(Main().edN, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return Dist().isVisible(); }));
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::keyClick(Dist().sgEloszlasok, Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return TheChart() && TheChart()->isVisible(); }));
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::keyClick(Dist().sgEloszlasok, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return !Dist().isVisible(); }));
}
