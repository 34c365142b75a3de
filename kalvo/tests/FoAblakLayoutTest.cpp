// The main window's layout through its real widgets on the offscreen
// platform: where its controls stand, its grid's columns, rows and colours,
// the tab order, resizing, and the names screen readers hear.
#include "FoAblakFixture.h"

#include "EloszlasAblak.h"
#include "InfoUnit.h"
#include "StringGrid.h"
#include "TableCells.h"

#include <QAccessible>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <utility>

using namespace foablak;

// --- Layout ---------------------------------------------------------------------------------

TEST_F(FoAblak, ControlsStandWhereTheLayoutPutsThem)
{
    Start();
    EXPECT_EQ(Main().windowTitle(), "Permutációk");
    // The places below hold for this size; the resizing test measures its growth from it.
    EXPECT_EQ(Main().size(), QSize(504, 300));

    EXPECT_EQ(Main().lbCimke->text(), "Permutációk inverziószám-vizsgálata");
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

    // Only the first entry spells out std::pair; the braced ones after it take its type, so each
    // has to be a label and its pixel size.
    for (const auto& [label, size] : {std::pair{Main().lbCimke, 21}, {Main().lbN, 16}, {Main().lbInvDb, 16}}) {
        EXPECT_EQ(label->font().pixelSize(), size) << label->objectName().toStdString();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_FALSE(label->autoFillBackground());
        // Book Antiqua where installed, else URW's P052 (which the set-up installs).
        const QString family = QFontInfo(label->font()).family();
        // QFontInfo names the family really in use, while font() would only repeat the one asked
        // for.
        EXPECT_TRUE(family.startsWith("Book Antiqua") || family.startsWith("P052")) << family.toStdString();
    }
}

TEST_F(FoAblak, TheGridHasItsColumnsRowsAndSettings)
{
    Start();
    const StringGrid& grid = *Main().sgInvDb;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 2);
    // The widths add up to 320, which fits into the grid's width of 340.
    const std::array<int, 5> widths = {29, 55, 77, 82, 77};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid.ColWidth(col), widths[col]) << col;
    EXPECT_EQ(grid.RowHeight(0), 20);
    EXPECT_EQ(grid.RowHeight(1), 20);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_TRUE(grid.showGrid());
    // The grid's own numbers count the fixed row and column, which the table view holds as its
    // headers, so indexes meant for the view go through TableCol and TableRow.
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(TableCol(1)), QHeaderView::Interactive);
    EXPECT_EQ(grid.verticalHeader()->sectionResizeMode(TableRow(1)), QHeaderView::Interactive);
    EXPECT_EQ(grid.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // The fixed row and column are drawn in the button-face colour, the
    // others in the window colour.
    Confirm("2");
    // Confirming 2 has given the grid a second order row, which the points in the column and in
    // the cell need. The picture is of the whole grid, so each point must be in the grid's
    // coordinates, not the viewport's.
    const QImage image = Main().sgInvDb->grab().toImage();
    const QColor face = grid.palette().color(QPalette::Button);
    // Points clear of the texts and the grid lines.
    const QPoint inFixedRow = grid.horizontalHeader()->geometry().topLeft() + QPoint(50, 2);
    // Rows are 20 high, so 22 below the header's top is 2 pixels into row 2; 4 to the left stays
    // inside the header.
    const QPoint inFixedColumn = grid.verticalHeader()->geometry().topRight() + QPoint(-4, 22);
    // The corner lies above the vertical header and is as high as the fixed row, 20, so 18 upwards
    // lands 2 pixels below its top edge.
    const QPoint inCorner = grid.verticalHeader()->geometry().topRight() + QPoint(-4, -18);
    EXPECT_EQ(image.pixelColor(inFixedRow), face);
    EXPECT_EQ(image.pixelColor(inFixedColumn), face);
    EXPECT_EQ(image.pixelColor(inCorner), face);
    const QRect cell = grid.visualItemRect(TableItem(grid, 4, 2));
    // visualItemRect counts from the viewport, so the viewport's own place in the grid is added
    // before the pixel is read.
    const QPoint inCell = grid.viewport()->geometry().topLeft() + cell.topRight() + QPoint(-3, 3);
    EXPECT_EQ(image.pixelColor(inCell), grid.palette().color(QPalette::Base));
}

TEST_F(FoAblak, TabOrderRunsEdNEloszlasVegeHelp)
{
    Start();
    ASSERT_EQ(QApplication::focusWidget(), Main().edN);
    const std::array<QWidget*, 3> next = {Main().btEloszlas, Main().btVege, Main().bbInfo};
    for (QWidget* widget : next) {
        // Each Tab goes to whichever widget has the focus at that moment, so one wrong stop also
        // makes the later ones fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), widget) << widget->objectName().toStdString();
    }
}

TEST_F(FoAblak, TheGridIsOneStopOfTheTabOrderAndTheArrowsMoveInsideIt)
{
    Start();
    Confirm("3");
    StringGrid& grid = FocusCell(*Main().sgInvDb, 1, 1);
    // Confirming 3 filled rows 1 to 3, so there is a cell below and one to the right for the
    // arrows to reach.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentRow(), TableRow(2));
    EXPECT_EQ(grid.currentColumn(), TableCol(2));
    EXPECT_EQ(QApplication::focusWidget(), &grid);

    // Out after one Tab, back in after one Shift+Tab, out again backwards.
    QTest::keyClick(&grid, Qt::Key_Tab);
    // A table view by default uses Tab to step from cell to cell; here one Tab has to leave the
    // grid from the middle of it.
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so that is what is sent.
    QTest::keyClick(Main().edN, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Main().bbInfo);
    // The way back led out of edN with its 3 unchanged, and that must not move LastN.
    EXPECT_EQ(Main().LastN, 3);
}

TEST_F(FoAblak, ResizingKeepsVegeAtItsCornerAndTheGridAtAllFourEdges)
{
    Start();
    // The window grows by 200 across and 150 down, from 504 by 300.
    Main().resize(704, 450);
    QCoreApplication::processEvents();
    // The button moves by the whole growth and keeps its size: 405 + 200 = 605 and 255 + 150 =
    // 405.
    EXPECT_EQ(Main().btVege->geometry(), QRect(605, 405, 75, 25));
    // The grid keeps its top left corner and takes the growth into its size: 340 + 200 = 540 and
    // 160 + 150 = 310.
    EXPECT_EQ(Main().sgInvDb->geometry(), QRect(140, 80, 540, 310));
    EXPECT_EQ(Main().lbCimke->geometry(), QRect(0, 0, 704, 30));
    // The other controls keep their distance from the top left, so bbInfo stays at 255 although
    // btVege, once level with it, has moved down.
    EXPECT_EQ(Main().edN->geometry(), QRect(30, 40, 40, 20));
    EXPECT_EQ(Main().btEloszlas->geometry(), QRect(40, 136, 70, 70));
    EXPECT_EQ(Main().bbInfo->geometry(), QRect(40, 255, 70, 25));
}

TEST_F(FoAblak, ScreenReadersHearTheVisibleTexts)
{
    Start();
    auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    // The box and the grid show no caption of their own; each label is tied to its control as
    // buddy, and the label's text is expected as the control's name.
    EXPECT_EQ(Main().lbN->buddy(), Main().edN);
    EXPECT_EQ(Main().lbInvDb->buddy(), Main().sgInvDb);
    EXPECT_EQ(name(Main().edN), "N:");
    EXPECT_EQ(name(Main().sgInvDb), "Inverziók száma:");
    // The ampersand that marks the accelerator in "&Vége" must not be read out.
    EXPECT_EQ(name(Main().btVege), "Vége");
    EXPECT_EQ(name(Main().btEloszlas), "Eloszlás");
    EXPECT_EQ(name(Main().bbInfo), "Help");
    // A window is heard by its title, the same text the layout test expects in windowTitle().
    EXPECT_EQ(name(&Main()), "Permutációk");
    EXPECT_EQ(name(&Dist()), "Eloszlások");
    EXPECT_EQ(name(Dist().btBecsuk), "Becsuk");
    EXPECT_EQ(name(TheInfo()), "Tájékoztató");
    EXPECT_EQ(name(TheInfo()->mmInfo), "Tájékoztató");
}
