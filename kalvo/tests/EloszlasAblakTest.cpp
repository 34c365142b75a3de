// The distribution window through its real widgets on the offscreen platform:
// how its grid grows, what it keeps, its files, and how it is shown and hidden.
#include "KalvoGuiFixture.h"

#include "DistributionFiles.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "TableCells.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Column 4 of the grid once order 4 is in: its header, then its counts.
const QStringList OrderFourColumn = {"4", "1", "3", "5", "6", "5", "3", "1"};

// Reads one column from row 0 down, header included. The list has one entry per row, so comparing
// it with a literal list checks the row count along with the texts; a cell that no order has
// filled comes back as an empty string.
QStringList Column(const StringGrid& grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid.RowCount(); ++row)
        texts << grid.Cell(col, row);
    return texts;
}

// Grid() hands out the live widget, so a SetCell in a test changes the very cells that EloszlasKi
// fills. Cells are addressed column first, then row, with the headers in row 0 and column 0.
class EloszlasAblak : public KalvoWindows {
protected:
    StringGrid& Grid() const { return *Dist().sgEloszlasok; }
};

} // namespace

// --- Growth of the grid ---------------------------------------------------------

TEST_F(EloszlasAblak, StartsWithTheCornerAndTheFirstColumnHeader)
{
    EXPECT_EQ(Grid().ColCount(), 2);
    EXPECT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Grid().Cell(0, 0), "N");
    EXPECT_EQ(Grid().Cell(1, 0), "1");
    // This row header is blank from the start and stays blank through order 1, which adds no row.
    // It becomes "0" once order 2 makes the grid grow.
    EXPECT_EQ(Grid().Cell(0, 1), "");
    EXPECT_EQ(Grid().Cell(1, 1), "");
    EXPECT_EQ(Grid().ColWidth(0), 27);
    EXPECT_EQ(Grid().ColWidth(1), 40);
    EXPECT_FALSE(Dist().isVisible());
}

TEST_F(EloszlasAblak, OrderOneFillsOneCellAndWritesNoHeader)
{
    // Order n puts its n(n-1)/2 + 1 counts in column n below the header, so it needs n + 1 columns
    // and n(n-1)/2 + 2 rows. For order 1 that is 2 by 2, the starting size.
    Dist().EloszlasKi(1, known::Distribution(1));
    EXPECT_EQ(Grid().ColCount(), 2);
    EXPECT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Grid().Cell(1, 1), "1");
    EXPECT_EQ(Grid().Cell(0, 1), "");
    EXPECT_EQ(FileText("Eloszlas.1"), "1.00000000\r\n");
    EXPECT_EQ(FileText("Gyakorisag.1"), "1\r\n");
}

TEST_F(EloszlasAblak, OrderTwoGrowsTheGridAndWritesItsHeaders)
{
    Dist().EloszlasKi(1, known::Distribution(1));
    Dist().EloszlasKi(2, known::Distribution(2));
    EXPECT_EQ(Grid().ColCount(), 3);
    EXPECT_EQ(Grid().RowCount(), 3);
    EXPECT_EQ(Column(Grid(), 0), QStringList({"N", "0", "1"}));
    // Order 1 has a single count, so the row added for order 2 stays empty in its column.
    EXPECT_EQ(Column(Grid(), 1), QStringList({"1", "1", ""}));
    EXPECT_EQ(Column(Grid(), 2), QStringList({"2", "1", "1"}));
    EXPECT_EQ(Grid().ColWidth(2), 40);
    // Each ratio is a count divided by the sum of the order's counts, here 1 / 2, written with
    // eight decimals. Both files end every line with CR LF, the last one included.
    EXPECT_EQ(FileText("Eloszlas.2"), "0.50000000\r\n0.50000000\r\n");
    EXPECT_EQ(FileText("Gyakorisag.2"), "1\r\n1\r\n");
}

TEST_F(EloszlasAblak, HeadersAreWrittenOnlyWhenTheGridGrows)
{
    for (int order = 1; order <= 4; ++order)
        Dist().EloszlasKi(static_cast<std::uint8_t>(order), known::Distribution(order));
    // Two headers are overwritten with marks that EloszlasKi would never write, so a header
    // written again shows up as a lost mark.
    Grid().SetCell(0, 2, "x");
    Grid().SetCell(3, 0, "y");

    // Handed over again, and a lower order after a higher one: nothing grows,
    // so no header is written and nothing of order 4 is lost.
    Dist().EloszlasKi(1, known::Distribution(1));
    // Order 3 needs 4 columns and 5 rows, which fit inside the 5 by 8 that order 4 left.
    Dist().EloszlasKi(3, known::Distribution(3));
    EXPECT_EQ(Grid().ColCount(), 5);
    EXPECT_EQ(Grid().RowCount(), 8);
    EXPECT_EQ(Grid().Cell(0, 2), "x");
    EXPECT_EQ(Grid().Cell(3, 0), "y");
    EXPECT_EQ(Column(Grid(), 4), OrderFourColumn);

    // Growing the rows writes every row header again; growing the columns
    // writes only the new column's.
    Dist().EloszlasKi(5, known::Distribution(5));
    // Order 5 needs 5 * 4 / 2 + 2 = 12 rows. A row header is the row number less one, so row 2
    // gets "1" back in place of the mark and row 11 gets "10".
    EXPECT_EQ(Grid().RowCount(), 12);
    EXPECT_EQ(Grid().Cell(0, 2), "1");
    EXPECT_EQ(Grid().Cell(0, 11), "10");
    EXPECT_EQ(Grid().Cell(3, 0), "y");
    EXPECT_EQ(Grid().Cell(5, 0), "5");
    EXPECT_EQ(Grid().Cell(5, 11), "1");
    // The seven counts of order 4 end at row 7; the rows added below them stay blank in its
    // column, not zero.
    EXPECT_EQ(Grid().Cell(4, 9), "");
}

TEST_F(EloszlasAblak, AReadOnlyRatioFileFailsAfterTheGridAndLeavesBothFilesAlone)
{
    WriteFile("Eloszlas.3", "old\r\n");
    WriteFile("Gyakorisag.3", "older\r\n");
    ASSERT_TRUE(QFile::setPermissions("Eloszlas.3", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    try {
        Dist().EloszlasKi(3, known::Distribution(3));
        // FAIL records the failure and returns from the test, so a call that throws nothing never
        // reaches the checks below.
        FAIL() << "no error";
    } catch (const FileWriteError& error) {
        EXPECT_STREQ(error.what(), "Access denied");
    }
    // The column is complete although the call threw: the grid is filled before the files are
    // touched.
    EXPECT_EQ(Column(Grid(), 3), QStringList({"3", "1", "2", "2", "1"}));
    EXPECT_EQ(FileText("Eloszlas.3"), "old\r\n");
    // This file could have been written; its old text shows that a failure on one file of an order
    // leaves the other alone too.
    EXPECT_EQ(FileText("Gyakorisag.3"), "older\r\n");
}

// --- Showing and hiding -------------------------------------------------------------

TEST_F(EloszlasAblak, BecsukHidesItAndLaterOrdersStillArrive)
{
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    EXPECT_EQ(QApplication::focusWidget(), Dist().btBecsuk);

    QTest::mouseClick(Dist().btBecsuk, Qt::LeftButton);
    EXPECT_FALSE(Dist().isVisible());
    ReturnToMainWindow();
    Confirm("4");
    // Hiding keeps the window and its grid alive, so an order confirmed meanwhile is filled in as
    // usual.
    EXPECT_EQ(Column(Grid(), 4), OrderFourColumn);
    EXPECT_TRUE(FileExists("Gyakorisag.4"));

    // Shown again, it shows them; Alt+B hides it the same way.
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    EXPECT_EQ(Grid().ColCount(), 5);
    QTest::keyClick(&Dist(), Qt::Key_B, Qt::AltModifier);
    // A mnemonic presses the button through a short animated click, so the window hides a moment
    // after keyClick returns and the test has to wait for it.
    EXPECT_TRUE(WaitUntil([&] { return !Dist().isVisible(); }));
}

TEST_F(EloszlasAblak, ItsCloseBoxHidesItWithoutEndingTheProgram)
{
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));

    // Both timers fire only once exec() runs the event loop. If closing this window ended the
    // program, exec() would return 0 before the second timer could exit with 7.
    QTimer::singleShot(0, &Dist(), [this] { Dist().close(); });
    QTimer::singleShot(200, &Dist(), [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_FALSE(Dist().isVisible());
    EXPECT_TRUE(Main().isVisible());
}

TEST_F(EloszlasAblak, TabLeavesTheGridAtOnceAndShiftTabComesBack)
{
    Start();
    Confirm("10");
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ASSERT_EQ(QApplication::focusWidget(), Dist().btBecsuk);

    // Becsuk, then Grafikon, comes before the grid; whatever follows the
    // grid, one Tab leaves it, among 460 cells.
    QTest::keyClick(Dist().btBecsuk, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Dist().btChart);
    QTest::keyClick(Dist().btChart, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &Grid());
    // By default a Qt table uses Tab to step from cell to cell, which would keep the focus inside
    // the grid here.
    QTest::keyClick(&Grid(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &Grid());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    QTest::keyClick(&Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Dist().btChart);
    EXPECT_TRUE(Dist().isVisible());
}

// --- Layout --------------------------------------------------------------------------------

TEST_F(EloszlasAblak, ControlsStandWhereTheLayoutPutsThem)
{
    EXPECT_EQ(Dist().windowTitle(), "Eloszlások");
    EXPECT_EQ(Dist().size(), QSize(390, 400));
    EXPECT_EQ(Dist().lbCimke->text(), "Eloszlások");
    EXPECT_EQ(Dist().lbCimke->geometry(), QRect(0, 0, 390, 30));
    EXPECT_EQ(Dist().lbCimke->alignment(), Qt::AlignCenter);
    EXPECT_EQ(Dist().lbCimke->font().pixelSize(), 21);
    EXPECT_EQ(Grid().geometry(), QRect(10, 32, 370, 320));
    EXPECT_EQ(Grid().selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Grid().selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(Grid().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(Dist().btBecsuk->text(), "&Becsuk");
    EXPECT_EQ(Dist().btBecsuk->geometry(), QRect(310, 360, 70, 25));

    // The window grows by 110 by 200. The grid takes up both, 370 + 110 = 480 wide and 320 + 200 =
    // 520 high; the button keeps its size and moves by the same amounts, and the label only
    // widens.
    Dist().resize(500, 600);
    // Qt holds back the resize event of a hidden widget until it is shown, so the new geometry can
    // be read only after this.
    Dist().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dist()));
    EXPECT_EQ(Grid().geometry(), QRect(10, 32, 480, 520));
    EXPECT_EQ(Dist().btBecsuk->geometry(), QRect(420, 560, 70, 25));
    EXPECT_EQ(Dist().lbCimke->geometry(), QRect(0, 0, 500, 30));
}

TEST_F(EloszlasAblak, ClickingACellSelectsItsWholeRow)
{
    for (int order = 1; order <= 3; ++order)
        Dist().EloszlasKi(static_cast<std::uint8_t>(order), known::Distribution(order));
    Dist().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dist()));

    // visualItemRect answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the grid itself.
    const QRect cell = Grid().visualItemRect(TableItem(Grid(), 2, 2));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(Grid().selectionModel()->isRowSelected(TableRow(2), {}));
    EXPECT_FALSE(Grid().selectionModel()->isRowSelected(TableRow(3), {}));
}

TEST_F(EloszlasAblak, TheFixedRowStaysInViewWhileTheCellsScroll)
{
    for (int order = 1; order <= 5; ++order)
        Dist().EloszlasKi(static_cast<std::uint8_t>(order), known::Distribution(order));
    // Only the size matters here, so empty counts will do: order 10 takes the grid straight from
    // 12 rows to 10 * 9 / 2 + 2 = 47, the last being row 46.
    Dist().EloszlasKi(10, TEloszlas{});
    Dist().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dist()));
    // Without a scroll range the header would stay in view anyway and the checks below would prove
    // nothing.
    ASSERT_GT(Grid().verticalScrollBar()->maximum(), 0);

    Grid().verticalScrollBar()->setValue(Grid().verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Grid().horizontalHeader()->isVisible());
    EXPECT_EQ(Grid().horizontalHeader()->height(), 20);
    const QImage image = Grid().grab().toImage();
    // The header's geometry is relative to the grid, as is the grabbed image, so the point needs
    // no conversion. It must hit plain background, not text, for the colour check to hold.
    const QPoint inFixedRow = Grid().horizontalHeader()->geometry().topLeft() + QPoint(30, 5);
    EXPECT_EQ(image.pixelColor(inFixedRow), Grid().palette().color(QPalette::Button));
    // The last row header is in view now, beside the last row.
    EXPECT_EQ(Grid().verticalHeader()->logicalIndexAt(Grid().viewport()->height() - 5), TableRow(46));
}
