// Copying the grids into a spreadsheet, through the real widgets on the
// offscreen platform: Ctrl+C and Ctrl+A in both grids, the context menu's
// two entries, what the clipboard receives (tab-separated text and an HTML
// table), and that the keys leave the grids' keyboard habits as they were.
#include "KalvoGuiFixture.h"

#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "StringGrid.h"
#include "TableCells.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>

namespace {

using kalvo_test::PrintTo;

// What the clipboard holds as plain text.
QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Clicks cell (col, row) of the cell area, with the modifiers given.
void ClickCell(StringGrid& grid, int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QRect cell = grid.visualRect(TableIndex(grid, col, row));
    ASSERT_TRUE(cell.isValid()) << col << ", " << row;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
}

void PressCtrl(StringGrid& grid, Qt::Key key)
{
    QTest::keyClick(&grid, key, Qt::ControlModifier);
}

// What Ctrl+C in the grid puts on the clipboard as plain text.
QString Copied(StringGrid& grid)
{
    PressCtrl(grid, Qt::Key_C);
    return Clipboard();
}

// Opens the grid's context menu as a right click at `at` (viewport
// coordinates) does, and hands the open menu to `use`, which chooses from it.
void WithContextMenu(StringGrid& grid, QPoint at, const std::function<void(QMenu&)>& use)
{
    bool seen = false;
    QTimer::singleShot(0, &grid, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no context menu opened";
            return;
        }
        seen = true;
        use(*menu);
        if (menu->isVisible())
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &event);
    EXPECT_TRUE(seen);
}

// Chooses the entry of that text with the keyboard.
void Choose(QMenu& menu, const QString& text)
{
    QTest::keyClick(&menu, Qt::Key_Home);
    for (int i = 0; i < 4 && (!menu.activeAction() || menu.activeAction()->text() != text); ++i)
        QTest::keyClick(&menu, Qt::Key_Down);
    ASSERT_TRUE(menu.activeAction() && menu.activeAction()->text() == text) << text.toStdString();
    QTest::keyClick(&menu, Qt::Key_Return);
}

struct SeparatorRow {
    std::string name;
    QString separator;
};

class GridCopy : public KalvoWindows, public testing::WithParamInterface<SeparatorRow> {
protected:
    GridCopy() : KalvoWindows(GetParam().separator) {}

    StringGrid& MainGrid() const { return *Main().sgInvDb; }
    StringGrid& DistGrid() const { return *Dist().sgEloszlasok; }

    void ShowDistributionWindow()
    {
        QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    }
};

TEST_P(GridCopy, CtrlAThenCtrlCCopiesTheMainTableWithItsHeadersAsShown)
{
    Start();
    Confirm("3");
    MainGrid().setFocus();
    PressCtrl(MainGrid(), Qt::Key_A);
    const QString s = GetParam().separator;
    EXPECT_EQ(Copied(MainGrid()), "N\tFakt(N)\tInvDb(N)\tÁtlag(InvDb(N))\tMax(InvDb(N))\n"
                                  "1\t1\t0\t0\t0\n"
                                  "2\t2\t1\t0"
                                      + s + "5\t1\n3\t6\t9\t1" + s + "5\t3");
    // The same cells as an HTML table, the form some spreadsheets prefer,
    // its headers as header cells.
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    EXPECT_TRUE(html.contains("<tr><th>N</th><th>Fakt(N)</th><th>InvDb(N)</th><th>Átlag(InvDb(N))</th>"
                              "<th>Max(InvDb(N))</th></tr>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<tr><th>3</th><td>6</td><td>9</td><td>1" + s + "5</td><td>3</td></tr>"))
        << html.toStdString();
    EXPECT_EQ(html.count("<tr>"), 4);
    // Ctrl+A and Ctrl+C are the grid's: the focus stays, nothing is computed.
    EXPECT_EQ(QApplication::focusWidget(), &MainGrid());
    EXPECT_EQ(Main().LastN, 3);
}

TEST_P(GridCopy, ASelectedRangeIsCopiedWithoutTheHeaders)
{
    Start();
    Confirm("4");
    ClickCell(MainGrid(), 2, 2);
    ClickCell(MainGrid(), 3, 4, Qt::ShiftModifier);
    const QString s = GetParam().separator;
    EXPECT_EQ(Copied(MainGrid()), "1\t0" + s + "5\n9\t1" + s + "5\n72\t3");

    // After Ctrl+A a click selects again from scratch: without the headers.
    PressCtrl(MainGrid(), Qt::Key_A);
    ClickCell(MainGrid(), 4, 4);
    EXPECT_EQ(Copied(MainGrid()), "6");
}

TEST_P(GridCopy, TheDistributionGridCopiesItsColumnsWithEmptyCellsInPlace)
{
    Start();
    Confirm("3");
    ShowDistributionWindow();
    ASSERT_FALSE(HasFatalFailure());
    DistGrid().setFocus();
    PressCtrl(DistGrid(), Qt::Key_A);
    EXPECT_EQ(Copied(DistGrid()), "N\t1\t2\t3\n"
                                  "0\t1\t1\t1\n"
                                  "1\t\t1\t2\n"
                                  "2\t\t\t2\n"
                                  "3\t\t\t1");

    // A click selects a whole row there: its counts, order by order.
    ClickCell(DistGrid(), 2, 2);
    EXPECT_EQ(Copied(DistGrid()), "\t1\t2");
}

TEST_P(GridCopy, WithoutASelectionTheCurrentCellIsCopied)
{
    Start();
    Confirm("2");
    FocusCell(MainGrid(), 3, 2);
    MainGrid().clearSelection();
    EXPECT_EQ(Copied(MainGrid()), "0" + GetParam().separator + "5");
}

TEST_P(GridCopy, TheContextMenuOffersTheSameTwoInHungarian)
{
    Start();
    Confirm("2");
    ShowDistributionWindow();
    ASSERT_FALSE(HasFatalFailure());
    for (StringGrid* grid : {&MainGrid(), &DistGrid()}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        QGuiApplication::clipboard()->clear();
        grid->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
        const QPoint inside = grid->visualRect(TableIndex(*grid, 1, 1)).center();

        WithContextMenu(*grid, inside, [&](QMenu& menu) {
            QStringList texts;
            QList<QKeySequence> keys;
            for (const QAction* action : menu.actions()) {
                texts << action->text();
                keys << action->shortcut();
            }
            EXPECT_EQ(texts, QStringList({"Másolás", "Az összes kijelölése"}));
            EXPECT_EQ(keys,
                      QList<QKeySequence>({QKeySequence(QKeySequence::Copy), QKeySequence(QKeySequence::SelectAll)}));
            Choose(menu, "Az összes kijelölése");
        });
        WithContextMenu(*grid, inside, [&](QMenu& menu) { Choose(menu, "Másolás"); });
        PressCtrl(*grid, Qt::Key_A);
        const QString byMenu = Clipboard();
        EXPECT_EQ(byMenu, Copied(*grid)) << "the menu copies what the keys copy";
        EXPECT_TRUE(byMenu.startsWith("N\t")) << byMenu.toStdString();
    }
}

TEST_P(GridCopy, FromTheKeyboardTheMenuOpensAtTheCurrentCell)
{
    Start();
    Confirm("3");
    StringGrid& grid = FocusCell(MainGrid(), 2, 2);
    const QPoint expected = grid.viewport()->mapToGlobal(grid.visualRect(grid.currentIndex()).bottomLeft());
    std::optional<QPoint> place;
    QTimer::singleShot(0, &grid, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            place = menu->pos();
            menu->close();
        }
    });
    // The menu key sends this to the focused grid, its place the grid's.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), grid.mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(&grid, &event);
    ASSERT_TRUE(place.has_value()) << "no context menu opened";
    EXPECT_EQ(*place, expected);
}

TEST_P(GridCopy, TheGridsStayOneTabStopWithTheArrowsInside)
{
    Start();
    Confirm("3");
    StringGrid& grid = FocusCell(MainGrid(), 1, 1);
    PressCtrl(grid, Qt::Key_A);
    PressCtrl(grid, Qt::Key_C);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), TableRow(2));
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    EXPECT_EQ(Main().LastN, 3);
}

INSTANTIATE_TEST_SUITE_P(Separators, GridCopy,
                         testing::Values(SeparatorRow{.name = "Comma", .separator = ","},
                                         SeparatorRow{.name = "Point", .separator = "."}),
                         kalvo_test::RowName{});

} // namespace
