// The main window driven through its real widgets on the offscreen platform:
// the ways an entry in the order box ends, and what the activation cycle
// computes again when the window is active once more.
#include "FoAblakFixture.h"

#include "EloszlasAblak.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>

// Rows of the tables below print as their names.
using kalvo_test::PrintTo;
using namespace foablak;

// --- How an entry ends --------------------------------------------------------------

TEST_F(FoAblak, MovingTheFocusToTheNextControlConfirms)
{
    Start();
    TypeIntoEdN("5");
    // The Tab alone ends the entry here, with no Enter pressed. Start leaves LastN at 1, so
    // leaving the box has to compute orders 2 to 5.
    QTest::keyClick(Main().edN, Qt::Key_Tab);

    EXPECT_EQ(QApplication::focusWidget(), Main().btEloszlas);
    EXPECT_EQ(Main().LastN, 5);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 5), ExpectedRowTexts(5, ","));
    EXPECT_TRUE(FileExists("Gyakorisag.5"));
}

TEST_F(FoAblak, ARejectedEntryOnLeavingTakesTheFocusBack)
{
    Start();
    TypeIntoEdN("abc");
    QTest::keyClick(Main().edN, Qt::Key_Tab);

    // Tab would have put the focus on btEloszlas, as it does after an accepted entry. The
    // rejection brings it back, replaces "abc" by "1" and leaves the field red.
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    EXPECT_EQ(Main().edN->text(), "1");
    EXPECT_EQ(EdNColour(Main()), QColor(255, 0, 0));
}

TEST_F(FoAblak, LeavingWithTheTextUnchangedConfirmsToo)
{
    Start();
    Confirm("5");
    // Back from the distribution window the computation starts at order 1
    // again, while the box still shows 5.
    Dist().show();
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();
    // The test rests on this: with LastN still at 5, leaving the box would have nothing to compute
    // and no file would appear.
    ASSERT_EQ(Main().LastN, 1);
    RemoveDistributionFiles();

    ASSERT_EQ(QApplication::focusWidget(), Main().edN);
    ASSERT_EQ(Main().edN->text(), "5");
    QTest::keyClick(Main().edN, Qt::Key_Tab);

    EXPECT_EQ(Main().LastN, 5);
    // Order 1 is left out: the activation handed it on before the files were removed, and
    // confirming goes on from LastN + 1.
    for (int order = 2; order <= 5; ++order)
        EXPECT_TRUE(FileExists(RatioFileName(order))) << order;
}

TEST_F(FoAblak, EnterThenLeavingRunsTwiceButComputesOnce)
{
    Start();
    Confirm("5");
    ASSERT_EQ(Main().LastN, 5);
    RemoveDistributionFiles();

    // This leaves the box with 5 already confirmed. The entry ends a second time, but LastN is 5
    // already, so a removed file that came back would betray a second computation.
    QTest::keyClick(Main().edN, Qt::Key_Tab);

    EXPECT_EQ(Main().LastN, 5);
    for (int order = 1; order <= 10; ++order)
        EXPECT_FALSE(FileExists(RatioFileName(order))) << order;
}

TEST_F(FoAblak, AutoRepeatedEnterDoesNotConfirmItsRealReleaseDoes)
{
    Start();
    TypeIntoEdN("5");
    // The events are built by hand because QTest's key functions cannot set the auto-repeat flag,
    // the last argument here.
    QKeyEvent firstPress(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false);
    QApplication::sendEvent(Main().edN, &firstPress);
    // A held key can arrive as pairs of press and release, all flagged as repeats. Such a release
    // must not pass for the key being let go, so LastN stays at 1 and the grid keeps its fixed row
    // and the row of order 1.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(Main().edN, &press);
        QApplication::sendEvent(Main().edN, &release);
    }
    EXPECT_EQ(Main().LastN, 1);
    EXPECT_EQ(Main().sgInvDb->RowCount(), 2);

    // The same release without the flag is the real end of the hold, and it belongs to firstPress.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", false);
    QApplication::sendEvent(Main().edN, &release);
    EXPECT_EQ(Main().LastN, 5);
}

TEST_F(FoAblak, PressingEnterAloneDoesNotConfirmItsReleaseDoes)
{
    Start();
    TypeIntoEdN("4");
    // Key_Enter is the keypad's key, distinct from Key_Return. Press and release are sent apart so
    // that LastN can be looked at between them.
    QTest::keyPress(Main().edN, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Main().LastN, 1);
    QTest::keyRelease(Main().edN, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Main().LastN, 4);
}

TEST_F(FoAblak, AReleaseWhosePressWentElsewhereDoesNotConfirm)
{
    // The Enter that dismisses an error report is pressed in the box and
    // released in edN; confirming again would bring the same report back.
    Start();
    TypeIntoEdN("4");
    QTest::keyRelease(Main().edN, Qt::Key_Return);
    EXPECT_EQ(Main().LastN, 1);
    EXPECT_EQ(Main().sgInvDb->RowCount(), 2);

    // A complete press and release still confirms, so the stray release before it has left nothing
    // behind that blocks the next Enter.
    QTest::keyPress(Main().edN, Qt::Key_Return);
    QTest::keyRelease(Main().edN, Qt::Key_Return);
    EXPECT_EQ(Main().LastN, 4);
}

TEST_F(FoAblak, LosingTheActivationDoesNotConfirm)
{
    Start();
    TypeIntoEdN("5");
    Dist().show();
    // The box loses the focus here too, but to another window and not to another control, so the
    // entry stays open.
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));

    EXPECT_EQ(Main().LastN, 1);
    EXPECT_EQ(Main().sgInvDb->RowCount(), 2);
    EXPECT_FALSE(FileExists("Eloszlas.2"));

    ReturnToMainWindow();
    // The unfinished entry is found as it was left, and Enter can still confirm it.
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    EXPECT_EQ(Main().edN->text(), "5");
    QTest::keyClick(Main().edN, Qt::Key_Return);
    EXPECT_EQ(Main().LastN, 5);
}

// --- The activation cycle ------------------------------------------------------------

struct AfterReturn {
    const char* name;
    const char* entry;
    int rowCount;       // of the main grid afterwards
    int recomputedUpTo; // orders 2..this were computed and handed on again
};

class FoAblakActivationCycle : public KalvoWindows, public ::testing::WithParamInterface<AfterReturn> {};

// Column 2 is marked and the files are removed, so whatever is computed after the return shows
// twice: as an overwritten mark and as a new file. With the entry "4" after 7, rows 2 to 4 are
// written again, rows 5 to 7 go, and only orders 2 to 4 get files.
TEST_P(FoAblakActivationCycle, ReturningRestartsAtOrderOneAndKeepsTheRowsShown)
{
    const AfterReturn& step = GetParam();
    Start();
    Confirm("7");
    ASSERT_EQ(Main().LastN, 7);
    // Marks that show which cells are written again.
    for (int row = 1; row <= 7; ++row)
        Main().sgInvDb->SetCell(2, row, "old");
    RemoveDistributionFiles();

    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();

    EXPECT_EQ(Main().LastN, 1);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 1), ExpectedRowTexts(1, ","));
    // Eight rows are the fixed one and orders 1 to 7; the return rewrites row 1 and does not
    // shrink the grid.
    EXPECT_EQ(Main().sgInvDb->RowCount(), 8);
    for (int row = 2; row <= 7; ++row)
        EXPECT_EQ(Main().sgInvDb->Cell(2, row), "old") << row;
    EXPECT_TRUE(FileExists("Eloszlas.1"));
    EXPECT_FALSE(FileExists("Eloszlas.2"));

    Main().edN->setFocus();
    Confirm(step.entry);

    ASSERT_EQ(Main().sgInvDb->RowCount(), step.rowCount);
    for (int row = 2; row < step.rowCount; ++row) {
        // For the entry "1" every row takes the other branch: LastN is 1 already, so nothing is
        // computed and the grid keeps all eight rows.
        if (row <= step.recomputedUpTo)
            EXPECT_EQ(RowTexts(*Main().sgInvDb, row), ExpectedRowTexts(row, ",")) << row;
        else
            EXPECT_EQ(Main().sgInvDb->Cell(2, row), "old") << row;
    }
    // The orders run to 7 even where the grid was cut to five rows, since orders 5 to 7 must not
    // have been handed on either.
    for (int order = 2; order <= 7; ++order) {
        EXPECT_EQ(FileExists(RatioFileName(order)), order <= step.recomputedUpTo) << order;
        EXPECT_EQ(FileExists(CountFileName(order)), order <= step.recomputedUpTo) << order;
    }
    EXPECT_EQ(Main().LastN, std::max(1, step.recomputedUpTo));
    EXPECT_TRUE(boxes.seen.empty());
}

// clang-format off
const AfterReturn AfterReturns[] = {
    {.name = "SevenAgain", .entry = "7", .rowCount = 8, .recomputedUpTo = 7},
    {.name = "Four", .entry = "4", .rowCount = 5, .recomputedUpTo = 4},
    {.name = "One", .entry = "1", .rowCount = 8, .recomputedUpTo = 1},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ThenConfirm, FoAblakActivationCycle, ::testing::ValuesIn(AfterReturns), kalvo_test::RowName{});
