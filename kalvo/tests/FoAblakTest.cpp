// The main window driven through its real widgets on the offscreen platform:
// start-up, confirming orders, rejections, the ways an entry ends, the
// activation cycle, the buttons and their accelerators, the error report and
// the end of the program.
#include "KalvoGuiFixture.h"

#include "EditBox.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "TableCells.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <array>
#include <cstdint>

// Rows of the tables below print as their names.
using kalvo_test::PrintTo;

namespace {

// The palette the application gives to widgets of this class, not the widget's own. It stays the
// reference for the normal colour even while the widget carries a red palette of its own.
QColor WindowColour(const QWidget* widget)
{
    return QApplication::palette(widget).color(QPalette::Base);
}

// The colour set in the box's own palette, whether or not it has been painted yet; DrawnEdNColour
// looks at the pixels instead.
QColor EdNColour(const TfmPermutaciok& window)
{
    return window.edN->palette().color(QPalette::Base);
}

// A colour as drawn: the pixel near the right inner edge of the box, clear of
// the text.
QColor DrawnEdNColour(const TfmPermutaciok& window)
{
    // grab() renders the widget into a pixmap, so the result does not depend on what lies over the
    // window. With the box 40 by 20 pixels, at a scale of one, the point read is (35, 10).
    const QImage image = window.edN->grab().toImage();
    return image.pixelColor(image.width() - 5, image.height() / 2);
}

// Adds nothing to the base; it gives the tests without parameters their suite name and keeps the
// base's default separator, which they expect to be the comma.
class FoAblak : public KalvoWindows {};

} // namespace

// --- Start -----------------------------------------------------------------

TEST_F(FoAblak, StartShowsOrderOneWritesItsFilesAndCentresTheWindow)
{
    Start();

    // The grid counts its heading row, so order N is found in row N and RowCount() is the largest
    // order shown plus one.
    const StringGrid& grid = *Main().sgInvDb;
    EXPECT_EQ(RowTexts(grid, 0), QStringList({"N", "Fakt(N)", "InvDb(N)", "Átlag(InvDb(N))", "Max(InvDb(N))"}));
    EXPECT_EQ(RowTexts(grid, 1), ExpectedRowTexts(1, ","));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(Main().edN->text(), "1");
    EXPECT_EQ(EdNColour(Main()), WindowColour(Main().edN));
    EXPECT_EQ(Main().LastN, 1);

    // With one element there is one arrangement and no inversion: the count file holds 1 and the
    // ratio file 1/1 with eight decimals. Both files end their lines in CR LF.
    EXPECT_EQ(FileText("Eloszlas.1"), "1.00000000\r\n");
    EXPECT_EQ(FileText("Gyakorisag.1"), "1\r\n");
    EXPECT_FALSE(Dist().isVisible());
    // The distribution grid is filled even though its window has not been shown; column 1, row 1
    // is order 1 with k = 0.
    EXPECT_EQ(Dist().sgEloszlasok->Cell(1, 1), "1");

    const QRect desktop = Main().screen()->virtualGeometry();
    const QRect frame = Main().frameGeometry();
    // The middle of a rectangle is rounded to whole pixels, so a difference of one is allowed for
    // a frame and a desktop whose sizes differ in parity.
    EXPECT_LE(std::abs(frame.center().x() - desktop.center().x()), 1) << frame.x() << "," << frame.y();
    EXPECT_LE(std::abs(frame.center().y() - desktop.center().y()), 1) << frame.x() << "," << frame.y();
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    EXPECT_TRUE(boxes.seen.empty());
}

// --- Confirming ten, under both separators ------------------------------------

struct Separator {
    const char* name;
    const char* text; // UTF-8
};

class FoAblakSeparator : public KalvoWindows, public ::testing::WithParamInterface<Separator> {
protected:
    // The parameter is already set when googletest constructs the fixture. It goes to the base
    // here because the separator is taken when the windows are created and is not read again
    // later.
    FoAblakSeparator() : KalvoWindows(QString::fromUtf8(GetParam().text)) {}
};

TEST_P(FoAblakSeparator, ConfirmingTenFillsEveryRowWritesTwentyFilesAndElevenColumns)
{
    const QString separator = QString::fromUtf8(GetParam().text);
    Start();
    Confirm("10");

    const StringGrid& grid = *Main().sgInvDb;
    ASSERT_EQ(grid.RowCount(), 11);
    for (int order = 1; order <= 10; ++order)
        EXPECT_EQ(RowTexts(grid, order), ExpectedRowTexts(order, separator)) << "row " << order;
    EXPECT_EQ(Main().LastN, 10);
    EXPECT_EQ(EdNColour(Main()), WindowColour(Main().edN));

    for (int order = 1; order <= 10; ++order) {
        EXPECT_TRUE(FileExists(RatioFileName(order))) << order;
        EXPECT_TRUE(FileExists(CountFileName(order))) << order;
    }
    // The files use "." whatever the screen's separator.
    EXPECT_EQ(FileText("Eloszlas.2"), "0.50000000\r\n0.50000000\r\n");
    // Order 10 has 46 possible inversion counts, 0 to 45. A line is 12 bytes long: "0." or "1.",
    // eight decimals, CR and LF.
    EXPECT_EQ(FileText("Eloszlas.10").size(), 46u * 12u);

    const StringGrid& dist = *Dist().sgEloszlasok;
    // Column 0 and row 0 are labels. The largest order shown decides the rows: 45 + 1 counts and
    // the heading make 47.
    ASSERT_EQ(dist.ColCount(), 11);
    ASSERT_EQ(dist.RowCount(), 47);
    EXPECT_EQ(dist.Cell(0, 0), "N");
    for (int col = 1; col <= 10; ++col)
        EXPECT_EQ(dist.Cell(col, 0), QString::number(col));
    for (int row = 1; row <= 46; ++row)
        EXPECT_EQ(dist.Cell(0, row), QString::number(row - 1));
    // Each column holds its order's counts (OEIS A008302): they add up to N!,
    // read the same from both ends, and stop at k = N(N-1)/2.
    for (int order = 1; order <= 10; ++order) {
        // M is the largest possible number of inversions, reached when the elements stand in
        // reverse. The count for k is in row k + 1: order 3 has M = 3 and shows 1, 2, 2, 1 in rows
        // 1 to 4, which add up to 6.
        const int M = order * (order - 1) / 2;
        const TEloszlas counts = known::Distribution(order);
        std::int64_t sum = 0;
        for (int k = 0; k <= M; ++k) {
            sum += dist.Cell(order, k + 1).toLongLong();
            EXPECT_EQ(dist.Cell(order, k + 1), QString::number(counts[k])) << order << " k=" << k;
            EXPECT_EQ(dist.Cell(order, k + 1), dist.Cell(order, M - k + 1)) << order << " k=" << k;
        }
        EXPECT_EQ(sum, known::Factorials[order]) << "order " << order;
        // The cell just below the last count must be empty. Order 9 has M = 36 and checks row 38;
        // order 10 would need row 47, which the grid does not have.
        if (M + 2 < 47) {
            EXPECT_EQ(dist.Cell(order, M + 2), "") << "order " << order;
        }
    }
    EXPECT_EQ(dist.Cell(4, 4), "6");
    // The middle pair of order 10, k = 22 and k = 23. M is odd there, so the highest count occurs
    // twice.
    EXPECT_EQ(dist.Cell(10, 23), "250749");
    EXPECT_EQ(dist.Cell(10, 24), "250749");
    EXPECT_TRUE(boxes.seen.empty());
}

// A separator of two UTF-8 bytes as well (the Arabic decimal separator U+066B).
INSTANTIATE_TEST_SUITE_P(DecimalSeparator, FoAblakSeparator,
                         ::testing::Values(Separator{.name = "Comma", .text = ","},
                                           Separator{.name = "Point", .text = "."},
                                           Separator{.name = "ArabicSeparator", .text = "\xD9\xAB"}),
                         kalvo_test::RowName{});

TEST_F(FoAblak, TheSeparatorIsTheOneReadAtStartUp)
{
    // Created with ","; a later change of the locale's separator does not
    // reach the texts of the running program.
    const QLocale before;
    // The windows exist already, created with the comma. Switching the process-wide default to a
    // locale with a point before Start() shows that neither the activation nor the confirming
    // looks the separator up again.
    QLocale::setDefault(QLocale::c());
    Start();
    Confirm("3");
    QLocale::setDefault(before);
    // Column 3 holds the average N(N-1)/4: 2/4 for order 2 and 6/4 for order 3. Both have a
    // fraction, so the separator shows.
    EXPECT_EQ(Main().sgInvDb->Cell(3, 2), "0,5");
    EXPECT_EQ(Main().sgInvDb->Cell(3, 3), "1,5");
}

// --- Rejections ----------------------------------------------------------------

struct RejectedEntry {
    const char* name;
    // The entries fail for different reasons: 11, 0, -1 and "$B" (hexadecimal 11) are numbers
    // outside 1 to 10, the others are not read as whole numbers at all.
    const char* text;
};

class FoAblakRejection : public KalvoWindows, public ::testing::WithParamInterface<RejectedEntry> {};

TEST_P(FoAblakRejection, TurnsTheBoxRedBringsBackLastNAndKeepsTheFocus)
{
    Start();
    Confirm("3");
    ASSERT_EQ(Main().LastN, 3);
    // The texts are copied before the entry is refused, so the comparison below finds a changed
    // cell and not only a changed row count.
    const QList<QStringList> rowsBefore = {RowTexts(*Main().sgInvDb, 1), RowTexts(*Main().sgInvDb, 2),
                                           RowTexts(*Main().sgInvDb, 3)};
    // Orders 1 to 3 have written their files by now. Once these are removed, the loop over all ten
    // orders can demand that no file exists.
    RemoveDistributionFiles();

    Confirm(QString::fromUtf8(GetParam().text));

    EXPECT_EQ(EdNColour(Main()), QColor(255, 0, 0));
    // The palette alone would not prove that the user sees the colour, so the painted pixel is
    // checked as well.
    EXPECT_EQ(DrawnEdNColour(Main()), QColor(255, 0, 0));
    EXPECT_EQ(Main().edN->text(), "3");
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    EXPECT_EQ(Main().LastN, 3);
    ASSERT_EQ(Main().sgInvDb->RowCount(), 4);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(RowTexts(*Main().sgInvDb, row), rowsBefore[row - 1]);
    for (int order = 1; order <= 10; ++order)
        EXPECT_FALSE(FileExists(RatioFileName(order)) || FileExists(CountFileName(order))) << order;
    // The label column and orders 1 to 3: the refused entry handed nothing to the distribution
    // window.
    EXPECT_EQ(Dist().sgEloszlasok->ColCount(), 4);
    EXPECT_TRUE(boxes.seen.empty());
}

// clang-format off
const RejectedEntry RejectedEntries[] = {
    {.name = "Eleven", .text = "11"},
    {.name = "Zero", .text = "0"},
    {.name = "MinusOne", .text = "-1"},
    {.name = "Letters", .text = "abc"},
    {.name = "Empty", .text = ""},
    {.name = "TrailingBlank", .text = "3 "},
    {.name = "DecimalPoint", .text = "1.5"},
    {.name = "HexTooLarge", .text = "$B"},
    {.name = "Exponent", .text = "1e1"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(BadEntries, FoAblakRejection, ::testing::ValuesIn(RejectedEntries), kalvo_test::RowName{});

TEST_F(FoAblak, RedStaysThroughAnOrderNotAboveLastNAndGoesWithALargerOne)
{
    Start();
    Confirm("3");
    Confirm("abc");
    ASSERT_EQ(EdNColour(Main()), QColor(255, 0, 0));

    // Order 3 is a valid entry, but LastN is already 3 and there is nothing to compute. The normal
    // colour comes back only with an order that is carried out, as "4" does next.
    Confirm("3");
    EXPECT_EQ(EdNColour(Main()), QColor(255, 0, 0));
    EXPECT_EQ(Main().sgInvDb->RowCount(), 4);

    Confirm("4");
    EXPECT_EQ(EdNColour(Main()), WindowColour(Main().edN));
    EXPECT_EQ(DrawnEdNColour(Main()), WindowColour(Main().edN));
    ASSERT_EQ(Main().sgInvDb->RowCount(), 5);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 4), ExpectedRowTexts(4, ","));
    EXPECT_EQ(Main().LastN, 4);
}

TEST_F(FoAblak, AnOrderBelowLastNChangesNothingAndHandsNothingOn)
{
    Start();
    Confirm("3");
    // A marker in place of the real ratios. Any second hand-off of order 2 would replace it, which
    // a mere check that the file exists could not show.
    WriteFile("Eloszlas.2", "old");
    const int columns = Dist().sgEloszlasok->ColCount();

    Confirm("2");
    EXPECT_EQ(Main().LastN, 3);
    ASSERT_EQ(Main().sgInvDb->RowCount(), 4);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 3), ExpectedRowTexts(3, ","));
    EXPECT_EQ(Dist().sgEloszlasok->ColCount(), columns);
    EXPECT_EQ(FileText("Eloszlas.2"), "old") << "order 2 was handed on again";
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(FoAblak, OtherNotationsOfAnOrderAreAccepted)
{
    Start();
    // Written as two literals because "\x202" would be read as one hexadecimal escape; joined,
    // they are a blank followed by 2.
    Confirm("\x20"
            "2");
    EXPECT_EQ(Main().LastN, 2);
    Confirm("+3");
    EXPECT_EQ(Main().LastN, 3);
    // The percent sign marks binary, so this is 4 + 1 = 5; "0x" and "$" mark hexadecimal. The
    // orders rise from entry to entry because an order not above LastN would leave LastN alone and
    // prove nothing.
    Confirm("%101");
    EXPECT_EQ(Main().LastN, 5);
    Confirm("0x07");
    EXPECT_EQ(Main().LastN, 7);
    Confirm("$A");
    EXPECT_EQ(Main().LastN, 10);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 10), ExpectedRowTexts(10, ","));
    EXPECT_EQ(EdNColour(Main()), WindowColour(Main().edN));
}

// --- How an entry ends --------------------------------------------------------------

TEST_F(FoAblak, MovingTheFocusToTheNextControlConfirms)
{
    Start();
    TypeIntoEdN("5");
    // No Enter is pressed here: the entry is confirmed by the focus leaving the box.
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

    // Tab alone would have moved on to btEloszlas. The refusal brings the focus back, and the text
    // returns to LastN, which is still 1 from the start.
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
    // Activating the other window takes the activation from the main window, so coming back counts
    // as a new activation and sets LastN to 1.
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();
    ASSERT_EQ(Main().LastN, 1);
    // The return has just written the files of order 1, and Confirm("5") those before it. Removing
    // them all leaves Tab as the only source of the files checked below.
    RemoveDistributionFiles();

    ASSERT_EQ(QApplication::focusWidget(), Main().edN);
    ASSERT_EQ(Main().edN->text(), "5");
    // The text was not edited since the return. A check for changed text would skip this
    // confirmation and leave the computation at order 1 although the box shows 5.
    QTest::keyClick(Main().edN, Qt::Key_Tab);

    EXPECT_EQ(Main().LastN, 5);
    // Starts at 2 because LastN was 1: order 1 was done by the activation, and confirming goes on
    // with the next order.
    for (int order = 2; order <= 5; ++order)
        EXPECT_TRUE(FileExists(RatioFileName(order))) << order;
}

TEST_F(FoAblak, EnterThenLeavingRunsTwiceButComputesOnce)
{
    Start();
    Confirm("5");
    ASSERT_EQ(Main().LastN, 5);
    RemoveDistributionFiles();

    // Leaving the box confirms 5 a second time. It is not above LastN, so no order is computed and
    // none of the removed files comes back.
    QTest::keyClick(Main().edN, Qt::Key_Tab);

    EXPECT_EQ(Main().LastN, 5);
    for (int order = 1; order <= 10; ++order)
        EXPECT_FALSE(FileExists(RatioFileName(order))) << order;
}

TEST_F(FoAblak, AutoRepeatedEnterDoesNotConfirmItsRealReleaseDoes)
{
    Start();
    TypeIntoEdN("5");
    // The events are built by hand because the last argument, the auto-repeat flag, has to be
    // chosen. This first press is a real one.
    QKeyEvent firstPress(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false);
    QApplication::sendEvent(Main().edN, &firstPress);
    // A key held down arrives here as pairs of release and press with the flag set. If such a
    // release confirmed, holding Enter would confirm again and again.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(Main().edN, &press);
        QApplication::sendEvent(Main().edN, &release);
    }
    EXPECT_EQ(Main().LastN, 1);
    EXPECT_EQ(Main().sgInvDb->RowCount(), 2);

    // Only this release has the flag cleared. It ends the first press, and with it the entry.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", false);
    QApplication::sendEvent(Main().edN, &release);
    EXPECT_EQ(Main().LastN, 5);
}

TEST_F(FoAblak, PressingEnterAloneDoesNotConfirmItsReleaseDoes)
{
    Start();
    TypeIntoEdN("4");
    // Qt reports the Enter of the keypad as Key_Enter and the main one as Key_Return; this test
    // covers the keypad, the others mostly Return.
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
    // edN has seen no press that belongs to this release, so LastN and the grid must stay at order
    // 1. The full pair below shows that the same text is confirmed once press and release both
    // reach the box.
    QTest::keyRelease(Main().edN, Qt::Key_Return);
    EXPECT_EQ(Main().LastN, 1);
    EXPECT_EQ(Main().sgInvDb->RowCount(), 2);

    QTest::keyPress(Main().edN, Qt::Key_Return);
    QTest::keyRelease(Main().edN, Qt::Key_Return);
    EXPECT_EQ(Main().LastN, 4);
}

TEST_F(FoAblak, LosingTheActivationDoesNotConfirm)
{
    Start();
    TypeIntoEdN("5");
    Dist().show();
    Dist().activateWindow();
    // The box loses the keyboard focus here too, but because the whole window is deactivated. Only
    // a move of the focus inside the window may confirm.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));

    EXPECT_EQ(Main().LastN, 1);
    EXPECT_EQ(Main().sgInvDb->RowCount(), 2);
    EXPECT_FALSE(FileExists("Eloszlas.2"));

    // Returning starts again at order 1 but leaves the unfinished text in the box, so Enter can
    // still confirm the 5 typed before.
    ReturnToMainWindow();
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    EXPECT_EQ(Main().edN->text(), "5");
    QTest::keyClick(Main().edN, Qt::Key_Return);
    EXPECT_EQ(Main().LastN, 5);
}

// --- The activation cycle ------------------------------------------------------------

struct AfterReturn {
    const char* name;
    const char* entry;
    // Counts the heading row. Confirming 4 shrinks the grid from 8 rows to 5, while 1 is not above
    // LastN, so the grid is left at 8.
    int rowCount;       // of the main grid afterwards
    // A value of 1 means that confirming computed nothing, since order 1 belongs to the
    // activation.
    int recomputedUpTo; // orders 2..this were computed and handed on again
};

class FoAblakActivationCycle : public KalvoWindows, public ::testing::WithParamInterface<AfterReturn> {};

TEST_P(FoAblakActivationCycle, ReturningRestartsAtOrderOneAndKeepsTheRowsShown)
{
    const AfterReturn& step = GetParam();
    Start();
    Confirm("7");
    ASSERT_EQ(Main().LastN, 7);
    // Marks that show which cells are written again.
    for (int row = 1; row <= 7; ++row)
        Main().sgInvDb->SetCell(2, row, "old");
    // Together with the "old" cells this gives two traces of a recomputation: the text in column 2
    // and the files on disk.
    RemoveDistributionFiles();

    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();

    // The activation carries out order 1 alone: its row and files are new, the other rows keep
    // their marks, and the grid is not cut down although LastN has gone back from 7 to 1.
    EXPECT_EQ(Main().LastN, 1);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 1), ExpectedRowTexts(1, ","));
    EXPECT_EQ(Main().sgInvDb->RowCount(), 8);
    for (int row = 2; row <= 7; ++row)
        EXPECT_EQ(Main().sgInvDb->Cell(2, row), "old") << row;
    EXPECT_TRUE(FileExists("Eloszlas.1"));
    EXPECT_FALSE(FileExists("Eloszlas.2"));

    // The click above may have left the focus on btEloszlas, and the entry has to be made in the
    // box.
    Main().edN->setFocus();
    Confirm(step.entry);

    ASSERT_EQ(Main().sgInvDb->RowCount(), step.rowCount);
    // Row 1 was checked after the return. For "4" the rows 2 to 4 hold fresh texts and no later
    // row remains; for "1" the rows 2 to 7 must all still show their marks.
    for (int row = 2; row < step.rowCount; ++row) {
        if (row <= step.recomputedUpTo)
            EXPECT_EQ(RowTexts(*Main().sgInvDb, row), ExpectedRowTexts(row, ",")) << row;
        else
            EXPECT_EQ(Main().sgInvDb->Cell(2, row), "old") << row;
    }
    // Runs to 7 whatever the entry, so files that should not exist are checked as well: for "4",
    // orders 5 to 7 must have none.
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

// --- Buttons, accelerators, the end --------------------------------------------------------

TEST_F(FoAblak, EloszlasShowsTheDistributionWindowAndPlacesBothWindows)
{
    Start();
    // The click sets only the left edge of the main window, to 40, so the top has to be noted
    // beforehand to know the expected place.
    const int mainTop = Main().frameGeometry().y();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);

    ASSERT_TRUE(Dist().isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    EXPECT_EQ(Dist().frameGeometry().topLeft(), QPoint(550, 1));
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(40, mainTop));
    EXPECT_EQ(Dist().size(), QSize(390, 400));

    // A second click only puts both windows back.
    Dist().move(200, 200);
    // A top of 100, different from the one at the start, shows that the second click keeps the
    // height the window has at that moment.
    Main().move(300, 100);
    ReturnToMainWindow();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    EXPECT_EQ(Dist().frameGeometry().topLeft(), QPoint(550, 1));
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(40, 100));
}

// The second click on a button whose window is already visible moves both
// windows back and nothing else: the main window keeps the activation, so no
// activation starts again at order 1.
class FoAblakSecondClick : public KalvoWindows, public ::testing::WithParamInterface<ShowingButton> {};

TEST_P(FoAblakSecondClick, OnlyMovesTheWindowsAndTheMainWindowStaysActive)
{
    const ShowingButton& click = GetParam();
    WriteFile("Tajekoztato.inf", "egy\r\n");
    Start();
    // A negative y in the table means that the button leaves the top of the main window alone; the
    // place it has now is then expected. Otherwise the click sets both coordinates.
    const int mainTop = click.mainPlace.y() < 0 ? Main().frameGeometry().y() : click.mainPlace.y();
    QWidget& window = *click.window();
    QTest::mouseClick(Main().*click.button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ReturnToMainWindow();
    // The return has put LastN back to 1, so this brings it up to 5, a value that a further
    // activation would visibly undo.
    Confirm("5");
    RemoveDistributionFiles();
    // Moves the window away from its place, so that finding it there afterwards is the work of the
    // second click.
    window.move(300, 200);

    QTest::mouseClick(Main().*click.button, Qt::LeftButton);
    // Lets an activation that the click might have queued arrive before the active window is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), click.place);
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(click.mainPlace.x(), mainTop));
    EXPECT_EQ(QApplication::activeWindow(), &Main());

    // LastN must still be 5, so 6 is the only order left to do. Had the click caused another
    // activation, LastN would be 1 and the files of orders 2 to 5 would be written again.
    ExpectConfirmingSixWritesOrderSixAlone();
    EXPECT_TRUE(boxes.seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, FoAblakSecondClick, ::testing::ValuesIn(ShowingButtons), kalvo_test::RowName{});

TEST_F(FoAblak, AltEShowsTheDistributionWindow)
{
    Start();
    QTest::keyClick(&Main(), Qt::Key_E, Qt::AltModifier);
    // Qt answers a button's accelerator with an animated click, which takes effect after a short
    // delay. The results are therefore waited for and not read at once.
    EXPECT_TRUE(WaitUntil([&] { return Dist().isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return Dist().frameGeometry().topLeft() == QPoint(550, 1); }));
}

TEST_F(FoAblak, AltHShowsTheInformationWindowAndMovesTheMainWindow)
{
    Start();
    QTest::keyClick(&Main(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return TheInfo()->isVisible(); }));
    // Unlike the distribution button, this one places the main window in both directions.
    EXPECT_TRUE(WaitUntil([&] { return Main().frameGeometry().topLeft() == QPoint(500, 430); }));
    EXPECT_TRUE(boxes.seen.empty());
}

struct Ending {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // gets the window as its argument.
    void (*end)(TfmPermutaciok&);
};

class FoAblakEnding : public KalvoWindows, public ::testing::WithParamInterface<Ending> {};

TEST_P(FoAblakEnding, EndsTheEventLoopAndHidesEveryWindow)
{
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();

    // The end has to come from inside the event loop, since a request to quit has no effect before
    // exec() runs. A timer of 0 fires as soon as the loop has started.
    QTimer::singleShot(0, &Main(), [this] { GetParam().end(Main()); });
    // Fails the test instead of hanging it when the loop does not end.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The code 99 differs from the expected 0, so a loop that had to be stopped after five seconds
    // fails the check on exec().
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);

    EXPECT_EQ(QApplication::exec(), 0);
    // The distribution window was opened before, so this shows that the end closes it too and not
    // only the main window.
    EXPECT_FALSE(Main().isVisible());
    EXPECT_FALSE(Dist().isVisible());
}

// clang-format off
const Ending Endings[] = {
    {.name = "VegeButton", .end = [](TfmPermutaciok& w) { QTest::mouseClick(w.btVege, Qt::LeftButton); }},
    {.name = "AltV", .end = [](TfmPermutaciok& w) { QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier); }},
    {.name = "EnterOnVege",
     .end =
         [](TfmPermutaciok& w) {
             // Return goes to the button itself, so it needs the focus first, as it would have for
             // a user who tabbed there.
             w.btVege->setFocus();
             QTest::keyClick(w.btVege, Qt::Key_Return);
         }},
    {.name = "CloseBox", .end = [](TfmPermutaciok& w) { w.close(); }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(By, FoAblakEnding, ::testing::ValuesIn(Endings), kalvo_test::RowName{});

// --- The standard error report ----------------------------------------------------------

TEST_F(FoAblak, AReadOnlyRatioFileIsReportedAndTheProgramGoesOn)
{
    bool stopped = false;
    // Records whether the report asks for the program to stop; the expectation below is that Ok
    // does not.
    SetProgramStopHook([&] { stopped = true; });
    Start();
    WriteFile("Eloszlas.3", "old\r\n");
    ASSERT_TRUE(QFile::setPermissions("Eloszlas.3", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    Confirm("3");

    ASSERT_EQ(boxes.seen.size(), 1u);
    const SeenErrorBox& box = boxes.seen.front();
    EXPECT_EQ(box.title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    // The line above only repeats how a title is derived; the literal pins the result, the
    // program's file name without folder and extension.
    EXPECT_EQ(box.title, "kalvo_gui_tests");
    EXPECT_EQ(box.text, "Access denied.\n\nPress Ok to ignore.\nPress Cancel to stop the program.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(box.buttonTexts.contains("OK") && box.buttonTexts.contains("Cancel"))
        << box.buttonTexts.join(", ").toStdString();
    EXPECT_FALSE(stopped);

    // Rows up to the failing order are written; order 3 reached the grid of
    // the distribution window but not its files; LastN did not move on.
    ReturnToMainWindow();
    EXPECT_EQ(Main().sgInvDb->RowCount(), 4);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 3), ExpectedRowTexts(3, ","));
    // Column 3, row 2 is order 3 with k = 1, where two of the six permutations have one inversion.
    EXPECT_EQ(Dist().sgEloszlasok->Cell(3, 2), "2");
    EXPECT_EQ(FileText("Eloszlas.3"), "old\r\n");
    // For each order the ratio file is written before the count file, so a failure at Eloszlas.3
    // ends the hand-off before Gyakorisag.3 is begun. Order 2 had both by then.
    EXPECT_FALSE(FileExists("Gyakorisag.3"));
    EXPECT_TRUE(FileExists("Gyakorisag.2"));
    EXPECT_LT(Main().LastN, 3);

    // Once the file can be written, the same entry is enough to go on: LastN stayed below 3, so
    // Enter computes order 3 again.
    ASSERT_TRUE(QFile::setPermissions("Eloszlas.3", QFile::ReadOwner | QFile::WriteOwner));
    Main().edN->setFocus();
    QTest::keyClick(Main().edN, Qt::Key_Return);
    EXPECT_EQ(Main().LastN, 3);
    // The counts 1, 2, 2, 1 divided by 3! = 6 and rounded to eight decimals, which is why 1/6 ends
    // in 7.
    EXPECT_EQ(FileText("Eloszlas.3"), "0.16666667\r\n0.33333333\r\n0.33333333\r\n0.16666667\r\n");
    EXPECT_EQ(boxes.seen.size(), 1u);
}

TEST_F(FoAblak, CancelInTheErrorReportStopsTheProgram)
{
    bool stopped = false;
    SetProgramStopHook([&] { stopped = true; });
    boxes.answer = QMessageBox::Cancel;
    Start();
    // A directory of this name cannot be opened as a file for writing, so the count file of order
    // 2 fails after its ratio file.
    QDir().mkdir("Gyakorisag.2");

    Confirm("4");

    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(stopped);
    // The handler ended at the failing order.
    EXPECT_FALSE(FileExists("Eloszlas.3"));
}

TEST_F(FoAblak, CancelEndsTheEventLoopWithAFailureCode)
{
    boxes.answer = QMessageBox::Cancel;
    QDir().mkdir("Eloszlas.2");
    // No stop hook is set here, so Cancel ends the real event loop. That works only while exec()
    // is running, and so start-up and entry are put off until a timer fires inside it.
    QTimer::singleShot(0, &Main(), [this] {
        Start();
        Confirm("2");
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);

    // Three outcomes can be told apart: 1 from Cancel, 0 from an ordinary end, and 99 from the
    // watchdog.
    EXPECT_EQ(QApplication::exec(), 1);
    EXPECT_EQ(boxes.seen.size(), 1u);
}

// --- The mended endless chain of error boxes -------------------------------------------

TEST_F(FoAblak, AFailingActivationIsReportedOnceUntilAHandOffSucceeds)
{
    // A directory of that name makes every hand-off of order 1 fail, also for
    // the superuser.
    ASSERT_TRUE(QDir().mkdir("Eloszlas.1"));
    Start();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen.front().text.startsWith("Access denied."));
    // LastN moves only after an order has been handed on completely, so a failed order 1 leaves it
    // at 0.
    EXPECT_EQ(Main().LastN, 0);

    // Each return activates the main window and tries order 1 again, which fails in the same way.
    // Closing a box also activates the window, so reporting each failure would bring up box after
    // box.
    for (int i = 0; i < 3; ++i) {
        Dist().show();
        Dist().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
        ReturnToMainWindow();
    }
    EXPECT_EQ(boxes.seen.size(), 1u);

    // The folder can be written again: the next activation hands order 1 on.
    ASSERT_TRUE(QDir().rmdir("Eloszlas.1"));
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();
    // The count is unchanged because this activation succeeds; the file and LastN, now 1, prove
    // that it really ran.
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(FileText("Eloszlas.1"), "1.00000000\r\n");
    EXPECT_EQ(Main().LastN, 1);

    // The same failure after a success is news again.
    ASSERT_TRUE(QFile::remove("Eloszlas.1"));
    // The file written by the success had to be removed first, since a file and a directory cannot
    // share one name.
    ASSERT_TRUE(QDir().mkdir("Eloszlas.1"));
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();
    // The success in between cleared the memory of the earlier failure, so the same text is
    // reported a second time.
    EXPECT_EQ(boxes.seen.size(), 2u);
}

TEST_F(FoAblak, FailuresWhileConfirmingAreAlwaysReported)
{
    ASSERT_TRUE(QDir().mkdir("Eloszlas.1"));
    Start();
    ASSERT_EQ(boxes.seen.size(), 1u);

    // LastN is still 0 after the failed activation, so confirming starts at order 1.
    Confirm("2");
    // The failure is the one already reported by the activation, but here the user asked for the
    // computation and has to learn that it did not work.
    EXPECT_EQ(boxes.seen.size(), 2u);
    ReturnToMainWindow();
    Main().edN->setFocus();
    QTest::keyClick(Main().edN, Qt::Key_Return);
    // Only one box is added over the return and the Enter together: the confirming reports again,
    // while an activation stays silent.
    EXPECT_EQ(boxes.seen.size(), 3u);
    // The row reaches the main grid before the files are written, so it is complete although the
    // hand-off of order 1 failed each time.
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 1), ExpectedRowTexts(1, ","));
}

// --- Layout ---------------------------------------------------------------------------------

TEST_F(FoAblak, ControlsStandWhereTheLayoutPutsThem)
{
    Start();
    EXPECT_EQ(Main().windowTitle(), "Permutációk");
    EXPECT_EQ(Main().size(), QSize(504, 300));

    EXPECT_EQ(Main().lbCimke->text(), "Permutációk inverziószám-vizsgálata");
    // The label spans the whole width of 504 pixels, so its centred text is centred in the window.
    EXPECT_EQ(Main().lbCimke->geometry(), QRect(0, 0, 504, 30));
    EXPECT_EQ(Main().lbCimke->alignment(), Qt::AlignCenter);
    EXPECT_EQ(Main().lbN->text(), "N:");
    EXPECT_EQ(Main().lbN->geometry(), QRect(10, 40, 20, 20));
    EXPECT_EQ(Main().lbInvDb->text(), "Inverziók száma:");
    EXPECT_EQ(Main().lbInvDb->geometry(), QRect(10, 80, 130, 20));
    EXPECT_EQ(Main().edN->geometry(), QRect(30, 40, 40, 20));
    EXPECT_EQ(Main().sgInvDb->geometry(), QRect(140, 80, 340, 160));
    EXPECT_EQ(Main().btVege->text(), "&Vége");
    EXPECT_EQ(Main().btVege->geometry(), QRect(405, 255, 75, 25));
    EXPECT_EQ(Main().btEloszlas->text(), "&Eloszlás");
    EXPECT_EQ(Main().btEloszlas->geometry(), QRect(40, 136, 70, 70));
    EXPECT_EQ(Main().bbInfo->text(), "&Help");
    EXPECT_EQ(Main().bbInfo->geometry(), QRect(40, 255, 70, 25));
    EXPECT_FALSE(Main().bbInfo->icon().isNull());

    // The first element settles the type of the list, a pair of label and pixel size, which lets
    // the others be plain braces.
    for (const auto& [label, size] : {std::pair{Main().lbCimke, 21}, {Main().lbN, 16}, {Main().lbInvDb, 16}}) {
        EXPECT_EQ(label->font().pixelSize(), size) << label->objectName().toStdString();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_FALSE(label->autoFillBackground());
        // Book Antiqua where installed, else URW's P052 (which the set-up installs).
        const QString family = QFontInfo(label->font()).family();
        // QFontInfo tells which font is really used, not which one was asked for. Only the
        // beginning is compared, as Qt may add the foundry to the family name.
        EXPECT_TRUE(family.startsWith("Book Antiqua") || family.startsWith("P052")) << family.toStdString();
    }
}

TEST_F(FoAblak, TheGridHasItsColumnsRowsAndSettings)
{
    Start();
    const StringGrid& grid = *Main().sgInvDb;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 2);
    // In pixels, from the N column to the maximum. They add up to 320 of the grid's 340.
    const std::array<int, 5> widths = {29, 55, 77, 82, 77};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid.ColWidth(col), widths[col]) << col;
    EXPECT_EQ(grid.RowHeight(0), 20);
    EXPECT_EQ(grid.RowHeight(1), 20);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_TRUE(grid.showGrid());
    // The grid counts its fixed row and column, while in the Qt table these are the headers and
    // have no index. TableCol() and TableRow() translate from the first numbering to the second.
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(TableCol(1)), QHeaderView::Interactive);
    EXPECT_EQ(grid.verticalHeader()->sectionResizeMode(TableRow(1)), QHeaderView::Interactive);
    EXPECT_EQ(grid.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // The fixed row and column are drawn in the button-face colour, the
    // others in the window colour.
    Confirm("2");
    const QImage image = Main().sgInvDb->grab().toImage();
    const QColor face = grid.palette().color(QPalette::Button);
    // Points clear of the texts and the grid lines.
    const QPoint inFixedRow = grid.horizontalHeader()->geometry().topLeft() + QPoint(50, 2);
    // Rows are 20 pixels high, so 22 below the top of the vertical header is just inside the
    // second row, which exists because 2 was confirmed. Four pixels from the right edge keeps
    // clear of the number.
    const QPoint inFixedColumn = grid.verticalHeader()->geometry().topRight() + QPoint(-4, 22);
    // The corner lies above the vertical header and is 20 pixels high; 18 pixels up is still
    // inside it, near its upper edge.
    const QPoint inCorner = grid.verticalHeader()->geometry().topRight() + QPoint(-4, -18);
    EXPECT_EQ(image.pixelColor(inFixedRow), face);
    EXPECT_EQ(image.pixelColor(inFixedColumn), face);
    EXPECT_EQ(image.pixelColor(inCorner), face);
    const QRect cell = grid.visualItemRect(TableItem(grid, 4, 2));
    // visualItemRect() counts from the viewport, the image from the whole grid with its headers,
    // so the viewport's own position is added. The point is 3 pixels inside the upper right corner
    // of the cell.
    const QPoint inCell = grid.viewport()->geometry().topLeft() + cell.topRight() + QPoint(-3, 3);
    EXPECT_EQ(image.pixelColor(inCell), grid.palette().color(QPalette::Base));
}

TEST_F(FoAblak, TabOrderRunsEdNEloszlasVegeHelp)
{
    Start();
    ASSERT_EQ(QApplication::focusWidget(), Main().edN);
    const std::array<QWidget*, 3> next = {Main().btEloszlas, Main().btVege, Main().bbInfo};
    for (QWidget* widget : next) {
        // The key goes to whatever has the focus at that moment, so a wrong step shows up at the
        // first control out of order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), widget) << widget->objectName().toStdString();
    }
}

TEST_F(FoAblak, TheGridIsOneStopOfTheTabOrderAndTheArrowsMoveInsideIt)
{
    Start();
    Confirm("3");
    StringGrid& grid = FocusCell(*Main().sgInvDb, 1, 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    // From cell (1, 1) one step down and one to the right lead to (2, 2), and the focus does not
    // leave the grid.
    EXPECT_EQ(grid.currentRow(), TableRow(2));
    EXPECT_EQ(grid.currentColumn(), TableCol(2));
    EXPECT_EQ(QApplication::focusWidget(), &grid);

    // Out after one Tab, back in after one Shift+Tab, out again backwards.
    QTest::keyClick(&grid, Qt::Key_Tab);
    // The grid is the last stop, behind bbInfo, so Tab wraps round to the first control.
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    QTest::keyClick(Main().edN, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Main().bbInfo);
    // The box was left once by Shift+Tab, which confirms its text 3. LastN was 3 already, so the
    // walk through the controls changed nothing.
    EXPECT_EQ(Main().LastN, 3);
}

TEST_F(FoAblak, ResizingKeepsVegeAtItsCornerAndTheGridAtAllFourEdges)
{
    Start();
    // The window grows by 200 in width and 150 in height. btVege moves by both amounts, from (405,
    // 255) to (605, 405); the grid keeps its corner and grows from 340 by 160 to 540 by 310.
    Main().resize(704, 450);
    QCoreApplication::processEvents();
    EXPECT_EQ(Main().btVege->geometry(), QRect(605, 405, 75, 25));
    EXPECT_EQ(Main().sgInvDb->geometry(), QRect(140, 80, 540, 310));
    EXPECT_EQ(Main().lbCimke->geometry(), QRect(0, 0, 704, 30));
    // These three are tied to the upper left corner, so their geometry is the same as before the
    // resize.
    EXPECT_EQ(Main().edN->geometry(), QRect(30, 40, 40, 20));
    EXPECT_EQ(Main().btEloszlas->geometry(), QRect(40, 136, 70, 70));
    EXPECT_EQ(Main().bbInfo->geometry(), QRect(40, 255, 70, 25));
}

TEST_F(FoAblak, ScreenReadersHearTheVisibleTexts)
{
    Start();
    // Asks for the name that Qt's accessibility interface hands to a screen reader, which need not
    // be the text of the widget itself.
    auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    EXPECT_EQ(Main().lbN->buddy(), Main().edN);
    EXPECT_EQ(Main().lbInvDb->buddy(), Main().sgInvDb);
    // An edit box and a grid have no caption of their own; Qt takes the name from the label whose
    // buddy they are, so losing the buddy would leave them nameless.
    EXPECT_EQ(name(Main().edN), "N:");
    EXPECT_EQ(name(Main().sgInvDb), "Inverziók száma:");
    // The ampersand of "&Vége" only marks the accelerator and is not part of the name.
    EXPECT_EQ(name(Main().btVege), "Vége");
    EXPECT_EQ(name(Main().btEloszlas), "Eloszlás");
    EXPECT_EQ(name(Main().bbInfo), "Help");
    EXPECT_EQ(name(&Main()), "Permutációk");
    EXPECT_EQ(name(&Dist()), "Eloszlások");
    EXPECT_EQ(name(Dist().btBecsuk), "Becsuk");
    EXPECT_EQ(name(TheInfo()), "Tájékoztató");
    EXPECT_EQ(name(TheInfo()->mmInfo), "Tájékoztató");
}
