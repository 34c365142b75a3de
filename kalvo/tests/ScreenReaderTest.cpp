// What screen readers meet in Kalvo's windows, through Qt's accessibility
// interfaces on the offscreen platform: both grids as tables whose fixed
// cells are their headers (the corner, the column headers of row 0, the row
// headers of column 0), the cell their events name, and a combo box named by
// its label rather than by its choice.
#include "KalvoGuiFixture.h"

#include "ChartWindow.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "StringGridAccessible.h"
#include "TableCells.h"

#include <QAccessible>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface* Interface(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QString Name(QAccessibleInterface* iface)
{
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

class ScreenReader : public KalvoWindows {};

} // namespace

TEST_F(ScreenReader, TheDistributionGridIsATableOfCountsHeadedByOrdersAndInversionNumbers)
{
    Start();
    Confirm("3");
    QAccessibleInterface* grid = Interface(Dist().sgEloszlasok);
    ASSERT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    // Orders 1..3, inversion numbers 0..3.
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->columnDescription(2), "3");
    EXPECT_EQ(table->rowDescription(0), "0");

    // The count of order 3 with 1 inversion, headed by "3" and "1".
    QAccessibleInterface* cell = table->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(Name(cell), "2");
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 1);
    EXPECT_EQ(place->columnIndex(), 2);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(place->columnHeaderCells().first()->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(Name(place->columnHeaderCells().first()), "3");
    ASSERT_EQ(place->rowHeaderCells().size(), 1);
    EXPECT_EQ(place->rowHeaderCells().first()->role(), QAccessible::RowHeader);
    EXPECT_EQ(Name(place->rowHeaderCells().first()), "1");
    EXPECT_EQ(place->table(), grid);
    EXPECT_EQ(cell->parent(), grid);

    // Every data cell reads a count, never a header.
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int col = 0; col < table->columnCount(); ++col) {
            QAccessibleInterface* data = table->cellAt(row, col);
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->role(), QAccessible::Cell);
            EXPECT_EQ(Name(data), Dist().sgEloszlasok->Cell(col + 1, row + 1)) << row << ", " << col;
        }
    }
}

TEST_F(ScreenReader, TheGridsChildrenAreItsCellsWithTheFixedOnesAsHeaders)
{
    Start();
    Confirm("2");
    struct Grid {
        StringGrid* grid;
        QString corner;
    };
    for (const Grid& g : {Grid{Main().sgInvDb, "N"}, Grid{Dist().sgEloszlasok, "N"}}) {
        SCOPED_TRACE(g.grid->objectName().toStdString());
        QAccessibleInterface* grid = Interface(g.grid);
        const int cols = g.grid->ColCount();
        ASSERT_EQ(grid->childCount(), cols * g.grid->RowCount());
        for (int index = 0; index < grid->childCount(); ++index) {
            const int col = index % cols;
            const int row = index / cols;
            QAccessibleInterface* child = grid->child(index);
            ASSERT_NE(child, nullptr) << index;
            const QAccessible::Role role = row == 0   ? QAccessible::ColumnHeader
                                           : col == 0 ? QAccessible::RowHeader
                                                      : QAccessible::Cell;
            EXPECT_EQ(child->role(), role) << col << ", " << row;
            EXPECT_EQ(Name(child), g.grid->Cell(col, row)) << col << ", " << row;
            EXPECT_EQ(grid->indexOfChild(child), index);
            EXPECT_EQ(child->parent(), grid);
            EXPECT_FALSE(child->rect().isEmpty()) << col << ", " << row;
        }
        // The corner heads the column of row headers: "N", not "1".
        EXPECT_EQ(Name(grid->child(0)), g.corner);
        EXPECT_EQ(grid->child(0)->role(), QAccessible::ColumnHeader);
    }
    // The main grid's headers are its five captions.
    QAccessibleTableInterface* main = Interface(Main().sgInvDb)->tableInterface();
    EXPECT_EQ(main->columnCount(), 4);
    EXPECT_EQ(main->columnDescription(2), "Átlag(InvDb(N))");
    EXPECT_EQ(main->rowDescription(1), "2");
    EXPECT_EQ(Name(main->cellAt(1, 0)), "2") << "2! in the row of order 2";
}

TEST_F(ScreenReader, TheGridsEventsNameTheCellThatHasTheFocus)
{
    // The grid names the current (and a selected) cell to screen readers by
    // AccessibleCellIndex; the child of that index is the cell.
    Start();
    Confirm("3");
    StringGrid& grid = FocusCell(*Main().sgInvDb, 3, 2);
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(grid.currentRow(), TableRow(3));
    ASSERT_EQ(grid.currentColumn(), TableCol(3));
    QAccessibleInterface* table = Interface(&grid);
    QAccessibleInterface* current = table->child(AccessibleCellIndex(grid, 3, 3));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Name(current), grid.Cell(3, 3));
    EXPECT_EQ(current, table->tableInterface()->cellAt(2, 2));
    EXPECT_EQ(table->focusChild(), current);
    EXPECT_TRUE(current->state().focused);
    EXPECT_TRUE(current->state().selected);
    EXPECT_EQ(table->tableInterface()->selectedCellCount(), 1);
}

TEST_F(ScreenReader, AScreenReaderSelectsAndReadsWholeRowsAndColumnsOfCounts)
{
    Start();
    Confirm("3");
    StringGrid& grid = *Dist().sgEloszlasok;
    QAccessibleTableInterface* table = Interface(&grid)->tableInterface();
    ASSERT_NE(table, nullptr);
    // The row of inversion number 2: the grid's row 3, the table's row 2.
    ASSERT_TRUE(table->selectRow(2));
    EXPECT_EQ(table->selectedRows(), QList<int>{2});
    EXPECT_TRUE(table->isRowSelected(2));
    EXPECT_FALSE(table->isRowSelected(1));
    EXPECT_EQ(table->selectedCellCount(), 3);
    for (QAccessibleInterface* cell : table->selectedCells())
        EXPECT_EQ(cell->tableCellInterface()->rowHeaderCells().first()->text(QAccessible::Name), "2");
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 3);
    for (int col = 1; col < grid.ColCount(); ++col)
        EXPECT_TRUE(grid.selectionModel()->isSelected(TableIndex(grid, col, 3))) << col;

    ASSERT_TRUE(table->unselectRow(2));
    EXPECT_EQ(table->selectedCellCount(), 0);
    // The column of order 3, the grid's column 3.
    ASSERT_TRUE(table->selectColumn(2));
    EXPECT_EQ(table->selectedColumns(), QList<int>{2});
    EXPECT_TRUE(table->isColumnSelected(2));
    EXPECT_EQ(table->selectedCellCount(), grid.RowCount() - 1);
    EXPECT_FALSE(table->selectRow(grid.RowCount() - 1)) << "past the last row";
}

TEST_F(ScreenReader, AComboBoxIsNamedByItsLabelAndTellsItsChoiceAsItsValue)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("N:"), &window);
    auto* box = new QComboBox(&window);
    box->addItems({QStringLiteral("1"), QStringLiteral("10")});
    box->setCurrentIndex(1);
    // Named after a screen reader may have met it already.
    QAccessible::queryAccessibleInterface(box);
    box->setAccessibleName(label->text());
    label->setBuddy(box);
    auto* unnamed = new QComboBox(&window);
    unnamed->addItem(QStringLiteral("7"));
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addWidget(unnamed);
    window.show();

    QAccessibleInterface* named = Interface(box);
    EXPECT_EQ(named->role(), QAccessible::ComboBox);
    EXPECT_EQ(Name(named), "N:") << "named by its choice";
    EXPECT_EQ(named->text(QAccessible::Value), "10");
    ASSERT_EQ(named->childCount(), 1);
    EXPECT_EQ(named->child(0)->role(), QAccessible::List);
    EXPECT_EQ(named->indexOfChild(named->child(0)), 0);
    bool labelled = false;
    for (const auto& [other, relation] : named->relations(QAccessible::Label))
        labelled = labelled || other->object() == label;
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(named->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));

    // A box without a name of its own is named by its choice, as Qt names it.
    EXPECT_EQ(Interface(unnamed)->role(), QAccessible::ComboBox);
    EXPECT_EQ(Name(Interface(unnamed)), "7");
    EXPECT_EQ(Interface(unnamed)->text(QAccessible::Value), "7");
}

TEST_F(ScreenReader, TheChartsOrderSelectorIsNamedNColon)
{
    Start();
    Confirm("10");
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    ASSERT_TRUE(TheChart());
    QAccessibleInterface* selector = Interface(TheChart()->cbOrder);
    EXPECT_EQ(Name(selector), "N:");
    EXPECT_EQ(selector->text(QAccessible::Value), "10");
}
