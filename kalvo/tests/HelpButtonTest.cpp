// The information window through the real main window on the offscreen
// platform: the help button and Alt+H show the help file, reload it on every
// click, and place only their own window and the main window.
#include "InfoWindowFixture.h"

#include "EloszlasAblak.h"
#include "FoAblak.h"

#include <QPushButton>
#include <QTest>

namespace {

using namespace info_window;

// --- Through the real main window --------------------------------------------

const QString kHelpFile = QStringLiteral("Tajekoztato.inf");

class HelpButton : public KalvoWindows {
protected:
    void ExpectInfoShown(const Lines& lines)
    {
        ASSERT_TRUE(WaitUntil([] { return TheInfo()->isVisible(); }));
        WaitUntil([&] { return MemoLines(*TheInfo()->mmInfo) == lines; });
        EXPECT_EQ(MemoLines(*TheInfo()->mmInfo), lines);
        EXPECT_EQ(TheInfo()->frameGeometry().topLeft(), kInfoPlace);
        EXPECT_EQ(Main().frameGeometry().topLeft(), kMainPlace);
        EXPECT_TRUE(boxes.seen.empty());
    }
};

TEST_F(HelpButton, ClickShowsTheShippedText)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_DATA_DIR "/Tajekoztato.inf"), kHelpFile));
    Start();
    EXPECT_TRUE(TheInfo()->isHidden());
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([] { return TheInfo()->isVisible(); }));
    EXPECT_EQ(MemoLines(*TheInfo()->mmInfo).at(0), "Tájékoztató – Kalvo");
    EXPECT_EQ(TheInfo()->frameGeometry().topLeft(), kInfoPlace);
    EXPECT_EQ(Main().frameGeometry().topLeft(), kMainPlace);
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(HelpButton, AltHWithoutTheFileShowsTheMessageAndNoErrorBox)
{
    Start();
    QTest::keyClick(&Main(), Qt::Key_H, Qt::AltModifier);
    ExpectInfoShown({kMissing});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HelpButton, EveryClickReloads)
{
    WriteFile(kHelpFile, "egy\r\n");
    Start();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectInfoShown({"egy"});

    WriteFile(kHelpFile, "kett\xF5\r\nh\xE1rom\r\n");
    ReturnToMainWindow();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectInfoShown({"kettő", "három"});

    ASSERT_TRUE(QFile::remove(kHelpFile));
    ReturnToMainWindow();
    QTest::keyClick(&Main(), Qt::Key_H, Qt::AltModifier);
    ExpectInfoShown({kMissing});
}

TEST_F(HelpButton, EachButtonPlacesOnlyItsOwnWindowAndTheMainWindow)
{
    WriteFile(kHelpFile, "info\r\n");
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return Dist().isVisible(); }));
    const QPoint distPlace(550, 1);
    EXPECT_EQ(Dist().frameGeometry().topLeft(), distPlace);

    // Help with the distribution window open: that window stays where it is,
    // even when the user has moved it.
    Dist().move(600, 50);
    ReturnToMainWindow();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectInfoShown({"info"});
    EXPECT_TRUE(Dist().isVisible());
    EXPECT_EQ(Dist().frameGeometry().topLeft(), QPoint(600, 50));

    // Eloszlás with the information window open: it stays where it is, and the
    // main window keeps the top the help button gave it.
    TheInfo()->move(20, 30);
    ReturnToMainWindow();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return Dist().frameGeometry().topLeft() == distPlace; }));
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(40, kMainPlace.y()));
    EXPECT_TRUE(TheInfo()->isVisible());
    EXPECT_EQ(TheInfo()->frameGeometry().topLeft(), QPoint(20, 30));
    EXPECT_EQ(MemoLines(*TheInfo()->mmInfo), Lines{"info"});

    // And Help once more puts back its own window only.
    ReturnToMainWindow();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectInfoShown({"info"});
    EXPECT_EQ(Dist().frameGeometry().topLeft(), distPlace);
}

} // namespace
