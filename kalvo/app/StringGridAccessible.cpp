/*
 * Answers accessibility queries about a StringGrid from the live widget, storing no text, geometry
 * or selection of its own. Once the factory is installed, Qt asks it for an interface per grid,
 * and that interface creates cell interfaces on demand and remembers them by their registered ids.
 * A cell holds only its coordinates and reads the grid again at each call; for its header cells it
 * goes back through its parent. Two numberings meet here: children and the cell cache count the
 * fixed cells, while the table functions count data cells only, so each crossing adds or subtracts
 * 1.
 */
#include "StringGridAccessible.h"

#include "StringGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// One cell of the grid, named by its (column, row) in the grid, fixed cells
// included.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(StringGrid* grid, int col, int row) : m_grid(grid), m_col(col), m_row(row) {}

    // Turns false when the grid is destroyed or has shrunk past this cell. Only the upper bounds
    // are tested, since GridAccessible::Cell refuses negative coordinates before it makes a cell.
    bool isValid() const override { return m_grid && m_col < m_grid->ColCount() && m_row < m_grid->RowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return m_grid->Cell(m_col, m_row);
    }

    QAccessible::Role role() const override
    {
        // Row 0 is tested first, so the corner (0, 0) reports ColumnHeader and not RowHeader.
        if (m_row == 0)
            return QAccessible::ColumnHeader;
        return m_col == 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // Both rectangles are in screen coordinates. A cell scrolled away still has a rectangle,
        // but one outside the grid's, and that is what marks it invisible.
        const QRect shown = rect();
        const QRect grid(m_grid->mapToGlobal(QPoint(0, 0)), m_grid->size());
        state.invisible = !m_grid->isVisible() || !grid.intersects(shown);
        // Fixed cells skip these flags, so they are reported as neither selectable nor focusable.
        if (IsData()) {
            state.selectable = true;
            state.focusable = true;
            state.selected = isSelected();
            state.focused = m_grid->currentIndex() == Index() && m_grid->hasFocus();
            state.multiSelectable = m_grid->selectionMode() != QAbstractItemView::SingleSelection;
        }
        return state;
    }

    // Screen rectangle of the cell. Fixed cells are measured on the header views that draw them,
    // data cells on the table's own viewport; each position is mapped from the widget it is
    // relative to.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QHeaderView* columns = m_grid->horizontalHeader();
        const QHeaderView* rows = m_grid->verticalHeader();
        // The corner belongs to neither header: it takes its left edge and width from the row
        // header, and its top edge and height from the column header.
        if (m_row == 0 && m_col == 0)
            return {m_grid->mapToGlobal(QPoint(rows->x(), columns->y())), QSize(rows->width(), columns->height())};
        // The section position already includes horizontal scrolling, so the rectangle moves with
        // the column.
        if (m_row == 0) {
            const QRect section(columns->sectionViewportPosition(m_col), 0, columns->sectionSize(m_col),
                                columns->height());
            return {columns->viewport()->mapToGlobal(section.topLeft()), section.size()};
        }
        if (m_col == 0) {
            const QRect section(0, rows->sectionViewportPosition(m_row), rows->width(), rows->sectionSize(m_row));
            return {rows->viewport()->mapToGlobal(section.topLeft()), section.size()};
        }
        const QRect cell = m_grid->visualRect(Index());
        return {m_grid->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Fixed cells offer no table cell interface, as they have no place among the data cells.
        // The cast matters because the class has two bases: the void pointer must point at the
        // requested one.
        if (type == QAccessible::TableCellInterface && IsData())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // Of a data cell: its place among the data cells and its headers.
    bool isSelected() const override
    {
        return isValid() && m_grid->selectionModel() && m_grid->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // Grid cell (3, 2) is data column 2, data row 1; GridAccessible::cellAt adds the 1 back.
    int columnIndex() const override { return m_col - 1; }
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int Col() const { return m_col; }
    int Row() const { return m_row; }

private:
    bool IsData() const { return m_col > 0 && m_row > 0; }
    // The model takes the row first, the reverse of the (column, row) order used elsewhere in this
    // class.
    QModelIndex Index() const { return m_grid->model()->index(m_row, m_col); }

    // Becomes null by itself when the grid is destroyed, which isValid relies on.
    QPointer<StringGrid> m_grid;
    int m_col;
    int m_row;
};

// The grid as a table of its data cells, with its fixed cells as headers.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    // The cell interfaces are registered with Qt, not owned by the hash, so they have to be
    // released by id here or they would outlive their table.
    ~GridAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The cell at (col, row) of the grid, made the first time it is asked
    // for and kept while the grid has it.
    QAccessibleInterface* Cell(int col, int row) const
    {
        if (col < 0 || row < 0 || col >= Grid()->ColCount() || row >= Grid()->RowCount())
            return nullptr;
        const auto key = std::make_pair(col, row);
        if (const auto found = m_cells.constFind(key); found != m_cells.cend())
            return QAccessible::accessibleInterface(*found);
        // Registering hands the interface to Qt's cache and yields a lasting id, so later requests
        // for this cell return the same object.
        auto* cell = new CellAccessible(Grid(), col, row);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int childCount() const override { return Grid()->ColCount() * Grid()->RowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = Grid()->ColCount();
        // With 4 columns, index 9 is column 1, row 2, and AccessibleCellIndex turns that back into
        // 2 * 4 + 1 = 9. The test for 0 columns prevents a division by zero; an index past the end
        // gives a row that Cell refuses.
        return index < 0 || cols == 0 ? nullptr : Cell(index % cols, index / cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        // The id comparison accepts only the very object cached for these coordinates, so a cell
        // of another grid with the same column and row gives -1.
        if (!cell || !cell->isValid()
            || m_cells.value(std::make_pair(cell->Col(), cell->Row()))
                   != QAccessible::uniqueId(const_cast<CellAccessible*>(cell)))
            return -1;
        return AccessibleCellIndex(*Grid(), cell->Col(), cell->Row());
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = Grid()->currentIndex();
        return current.isValid() ? Cell(current.column(), current.row()) : nullptr;
    }

    // The table of data cells.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The arguments arrive row first and count from the first data cell: cellAt(0, 0) is grid cell
    // (1, 1).
    QAccessibleInterface* cellAt(int row, int column) const override { return Cell(column + 1, row + 1); }
    int columnCount() const override { return std::max(0, Grid()->ColCount() - 1); }
    int rowCount() const override { return std::max(0, Grid()->RowCount() - 1); }
    QString columnDescription(int column) const override { return Grid()->Cell(column + 1, 0); }
    QString rowDescription(int row) const override { return Grid()->Cell(0, row + 1); }

    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selection()->selectedIndexes()) {
            // Fixed cells found in the selection are skipped, so the list and its count cover data
            // cells only.
            if (index.row() > 0 && index.column() > 0)
                cells.append(Cell(index.column(), index.row()));
        }
        return cells;
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (int column = 0; column < columnCount(); ++column) {
            if (isColumnSelected(column))
                columns.append(column);
        }
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (int row = 0; row < rowCount(); ++row) {
            if (isRowSelected(row))
                rows.append(row);
        }
        return rows;
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    // A whole column or row of data cells, the fixed cell at its head left
    // out (it cannot be selected).
    bool isColumnSelected(int column) const override
    {
        for (int row = 1; row < Grid()->RowCount(); ++row) {
            if (!Selection()->isSelected(Grid()->model()->index(row, column + 1)))
                return false;
        }
        // With only the fixed row present the loop never runs; this makes such a column count as
        // unselected instead of selected.
        return Grid()->RowCount() > 1;
    }
    bool isRowSelected(int row) const override
    {
        for (int column = 1; column < Grid()->ColCount(); ++column) {
            if (!Selection()->isSelected(Grid()->model()->index(row + 1, column)))
                return false;
        }
        return Grid()->ColCount() > 1;
    }
    // The -1 marks the direction that is left open. Select adds to the present selection without
    // clearing it.
    bool selectRow(int row) override { return SelectLine(row + 1, -1, QItemSelectionModel::Select); }
    bool selectColumn(int column) override { return SelectLine(-1, column + 1, QItemSelectionModel::Select); }
    bool unselectRow(int row) override { return SelectLine(row + 1, -1, QItemSelectionModel::Deselect); }
    bool unselectColumn(int column) override { return SelectLine(-1, column + 1, QItemSelectionModel::Deselect); }

    void modelChange(QAccessibleTableModelChangeEvent*) override
    {
        // Cells the grid no longer has go; the others keep their place, as
        // the grid only grows and shrinks at its end.
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            if (it.key().first >= Grid()->ColCount() || it.key().second >= Grid()->RowCount()) {
                QAccessible::deleteAccessibleInterface(it.value());
                // erase returns the following entry, so the iterator advances by itself only when
                // nothing was removed.
                it = m_cells.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    StringGrid* Grid() const { return static_cast<StringGrid*>(widget()); }
    QItemSelectionModel* Selection() const { return Grid()->selectionModel(); }

    // Selects or deselects the data cells of row (col -1) or column (row -1).
    bool SelectLine(int row, int col, QItemSelectionModel::SelectionFlag how)
    {
        // Callers have already added 1, so a 0 here means they were given -1, or that a fixed line
        // is meant.
        if (Grid()->selectionMode() == QAbstractItemView::NoSelection || row == 0 || col == 0)
            return false;
        const QAbstractItemModel* model = Grid()->model();
        // In a grid of 5 columns, row 3 spans (3, 1) to (3, 4) as (row, column). If there are no
        // data cells in that direction, or the line lies past the end, an index is invalid and
        // nothing changes.
        const QModelIndex from = row > 0 ? model->index(row, 1) : model->index(1, col);
        const QModelIndex to =
            row > 0 ? model->index(row, Grid()->ColCount() - 1) : model->index(Grid()->RowCount() - 1, col);
        if (!from.isValid() || !to.isValid())
            return false;
        Selection()->select(QItemSelection(from, to), how);
        return true;
    }

    // Keyed by (column, row). Mutable because the const lookups fill it on first use.
    mutable QHash<std::pair<int, int>, QAccessible::Id> m_cells;
};

// Defined down here because it needs the complete GridAccessible. The header comes from the grid's
// own cache, so it is the same object a client gets as a child; without a grid interface as parent
// the list is empty.
QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    auto* grid = dynamic_cast<GridAccessible*>(parent());
    return grid ? QList<QAccessibleInterface*>{grid->Cell(m_col, 0)} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const
{
    auto* grid = dynamic_cast<GridAccessible*>(parent());
    return grid ? QList<QAccessibleInterface*>{grid->Cell(0, m_row)} : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* GridFactory(const QString& className, QObject* object)
{
    // Returning null for other classes lets Qt go on to its other factories.
    if (className != QLatin1String("StringGrid"))
        return nullptr;
    auto* grid = qobject_cast<StringGrid*>(object);
    return grid ? new GridAccessible(grid) : nullptr;
}

} // namespace

void InstallStringGridAccessibility()
{
    static bool installed = false;
    // exchange returns the old value while setting the flag, so the factory is installed on the
    // first call only.
    if (!std::exchange(installed, true))
        QAccessible::installFactory(GridFactory);
}

// Must stay the inverse of GridAccessible::child, or events would name a different cell than the
// one a client then fetches. The coordinates are not checked against the grid.
int AccessibleCellIndex(const StringGrid& grid, int col, int row)
{
    return row * grid.ColCount() + col;
}
