/*
 * Presents a StringGrid to screen readers as a table whose cells, fixed ones included, are
 * children with a text, role, state and place on the screen. GridFactory answers Qt's request for
 * a grid's interface with a GridAccessible, which makes CellAccessible objects on demand,
 * registers them with Qt and remembers their ids until the grid shrinks or the interface goes. Two
 * numberings meet here: the grid's, where row 0 and column 0 are fixed, and the table interface's,
 * which counts data cells alone and so is one less in both directions. Child indexes follow the
 * grid's numbering, row by row. Texts and selection are read from the grid at each call, so only
 * the cell objects need upkeep.
 */
#include "StringGridAccessible.h"

#include "StringGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

#include <utility>

// Qt's own table interface (QAccessibleTable, not exported by QtWidgets 6.4, so neither subclassed
// nor wrapped) makes the corner an unnamed pane without a place on the screen.
namespace {

// One cell of the grid, named by its (column, row) in the grid, fixed cells
// included; of the fixed cells, the corner and row 0 head columns, column 0
// heads rows.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(StringGrid* grid, int col, int row) : m_grid(grid), m_col(col), m_row(row) {}

    // False once the grid is destroyed, and also for a cell beyond the end of a grid that has
    // shrunk, until modelChange() removes it. Only the upper bounds are tested, as
    // GridAccessible::Cell makes no cell with a negative column or row.
    bool isValid() const override { return m_grid && m_col < m_grid->ColCount() && m_row < m_grid->RowCount(); }
    // A cell has no QObject of its own, so Qt can find it only by its registered id, and no
    // object's destruction removes it.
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
        // Row 0 is tested first, which makes the corner (0, 0) a column header and not a row
        // header.
        if (m_row == 0)
            return QAccessible::ColumnHeader;
        return m_col == 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QRect grid(m_grid->mapToGlobal(QPoint(0, 0)), m_grid->size());
        // A cell scrolled wholly outside the grid is invisible; one that is partly in view is not.
        state.invisible = !m_grid->isVisible() || !grid.intersects(rect());
        // Fixed cells are header items without a model index, so they can be neither selected nor
        // current.
        if (IsData()) {
            state.selectable = true;
            state.focusable = true;
            state.selected = isSelected();
            // The current cell stays current when the focus leaves the grid, so both conditions
            // are needed.
            state.focused = m_grid->currentIndex() == Index() && m_grid->hasFocus();
            state.multiSelectable = m_grid->selectionMode() != QAbstractItemView::SingleSelection;
        }
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QHeaderView* columns = m_grid->horizontalHeader();
        const QHeaderView* rows = m_grid->verticalHeader();
        const auto onScreen = [](const QWidget* widget, const QRect& place) {
            return QRect(widget->mapToGlobal(place.topLeft()), place.size());
        };
        // The corner belongs to neither strip: its place is put together from the column strip's x
        // and width and the row strip's y and height, as StringGrid::updateGeometries does.
        if (m_row == 0 && m_col == 0)
            return onScreen(m_grid, QRect(rows->x(), columns->y(), rows->width(), columns->height()));
        // Section positions are relative to the strip's viewport and already include the
        // scrolling. Grid column 3 is section 2.
        if (m_row == 0)
            return onScreen(columns->viewport(), QRect(columns->sectionViewportPosition(m_col - 1), 0,
                                                       columns->sectionSize(m_col - 1), columns->height()));
        if (m_col == 0)
            return onScreen(rows->viewport(), QRect(0, rows->sectionViewportPosition(m_row - 1), rows->width(),
                                                    rows->sectionSize(m_row - 1)));
        return onScreen(m_grid->viewport(), m_grid->visualRect(Index()));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Fixed cells don't offer the cell interface: their columnIndex() or rowIndex() would be
        // -1. They remain plain children with a header role.
        if (type == QAccessible::TableCellInterface && IsData())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // Of a data cell: its place among the data cells and its headers.
    bool isSelected() const override
    {
        return isValid() && m_grid->selectionModel() && m_grid->selectionModel()->isSelected(Index());
    }
    // For the data cell (3, 2) the headers are (3, 0) and (0, 2).
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {Sibling(m_col, 0)}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {Sibling(0, m_row)}; }
    int columnIndex() const override { return m_col - 1; }
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int Col() const { return m_col; }
    int Row() const { return m_row; }

private:
    bool IsData() const { return m_col > 0 && m_row > 0; }
    // Needs a living grid, so callers check isValid() first. For a fixed cell the row or column is
    // -1 and the index is invalid.
    QModelIndex Index() const { return m_grid->model()->index(m_row - 1, m_col - 1); }
    QAccessibleInterface* Sibling(int col, int row) const
    {
        // Going through the parent's child() yields the one registered object for that place; a
        // cell made here would have no owner.
        return parent()->child(AccessibleCellIndex(*m_grid, col, row));
    }

    QPointer<StringGrid> m_grid;
    int m_col;
    int m_row;
};

// The grid as a table of its data cells, with its fixed cells as headers.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    // The registered cells would outlive this interface if they were not deleted here by id.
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

    int childCount() const override { return Grid()->ColCount() * Grid()->RowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = Grid()->ColCount();
        // The reverse of AccessibleCellIndex: with 4 columns, index 6 is column 2, row 1. An index
        // past the end gives a row that Cell() refuses, and ColCount() is at least 1, so the
        // division holds.
        return index < 0 ? nullptr : Cell(index % cols, index / cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        // The ids are compared because a cell of another grid can have the same column and row;
        // only this grid's own object has the id remembered here.
        if (!cell || !cell->isValid()
            || m_cells.value({cell->Col(), cell->Row()}) != QAccessible::uniqueId(const_cast<CellAccessible*>(cell)))
            return -1;
        return AccessibleCellIndex(*Grid(), cell->Col(), cell->Row());
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = Grid()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    // The table of data cells, in the table's own numbering.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // From the table's numbering to the grid's: cellAt(0, 0) is grid cell (1, 1).
    QAccessibleInterface* cellAt(int row, int column) const override { return Cell(column + 1, row + 1); }
    int columnCount() const override { return Grid()->columnCount(); }
    int rowCount() const override { return Grid()->rowCount(); }
    QString columnDescription(int column) const override { return Grid()->Cell(column + 1, 0); }
    QString rowDescription(int row) const override { return Grid()->Cell(0, row + 1); }

    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selection()->selectedIndexes())
            cells.append(cellAt(index.row(), index.column()));
        return cells;
    }
    // Counted from the selection model, so that no cell objects are made just to be counted.
    int selectedCellCount() const override { return static_cast<int>(Selection()->selectedIndexes().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        // Only columns selected in all their rows are listed; selectedRows() likewise needs whole
        // rows.
        for (const QModelIndex& column : Selection()->selectedColumns())
            columns.append(column.column());
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex& row : Selection()->selectedRows())
            rows.append(row.row());
        return rows;
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    bool isColumnSelected(int column) const override { return Selection()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return Selection()->isRowSelected(row); }
    bool selectRow(int row) override { return SelectLine(row, 0, QItemSelectionModel::Select | Rows); }
    bool selectColumn(int column) override { return SelectLine(0, column, QItemSelectionModel::Select | Columns); }
    bool unselectRow(int row) override { return SelectLine(row, 0, QItemSelectionModel::Deselect | Rows); }
    bool unselectColumn(int column) override { return SelectLine(0, column, QItemSelectionModel::Deselect | Columns); }

    void modelChange(QAccessibleTableModelChangeEvent*) override
    {
        // Cells the grid no longer has go; the others keep their place, as
        // the grid only grows and shrinks at its end.
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            if (it.key().first >= Grid()->ColCount() || it.key().second >= Grid()->RowCount()) {
                // The id is read from the entry before erase() drops it, and erase() returns the
                // next entry, so the loop steps on by itself only when nothing was removed.
                QAccessible::deleteAccessibleInterface(it.value());
                it = m_cells.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    static constexpr auto Rows = QItemSelectionModel::Rows;
    static constexpr auto Columns = QItemSelectionModel::Columns;

    StringGrid* Grid() const { return static_cast<StringGrid*>(widget()); }
    QItemSelectionModel* Selection() const { return Grid()->selectionModel(); }

    // The cell at (col, row) of the grid, made the first time it is asked
    // for and kept while the grid has it.
    QAccessibleInterface* Cell(int col, int row) const
    {
        if (col < 0 || row < 0 || col >= Grid()->ColCount() || row >= Grid()->RowCount())
            return nullptr;
        if (const auto found = m_cells.constFind({col, row}); found != m_cells.cend())
            return QAccessible::accessibleInterface(*found);
        auto* cell = new CellAccessible(Grid(), col, row);
        // Registering hands the object to Qt under an id; from then on it must end through
        // deleteAccessibleInterface, not a plain delete.
        m_cells.insert({col, row}, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    // Selects or deselects the whole row or column of data cells through
    // (row, column).
    bool SelectLine(int row, int column, QItemSelectionModel::SelectionFlags how)
    {
        const QModelIndex through = Grid()->model()->index(row, column);
        // The selection model knows nothing of the view's selection mode, so NoSelection has to be
        // refused here. An invalid index means no such row or column, or a grid without data
        // cells. The Rows or Columns flag in how widens the one index to its whole line, and
        // without a Clear flag the rest of the selection stays.
        if (Grid()->selectionMode() == QAbstractItemView::NoSelection || !through.isValid())
            return false;
        Selection()->select(through, how);
        return true;
    }

    // Keyed by (column, row) and not by child index, which shifts with the column count: going
    // from 4 to 5 columns moves (2, 1) from index 6 to 7, while its key stays. Mutable because the
    // const child() and cellAt() fill it.
    mutable QHash<std::pair<int, int>, QAccessible::Id> m_cells;
};

QAccessibleInterface* GridFactory(const QString& className, QObject* object)
{
    // Qt offers a factory the object's class names up the inheritance chain; null for the others
    // leaves them to the remaining factories and Qt's own interfaces.
    if (className != QLatin1String("StringGrid"))
        return nullptr;
    auto* grid = qobject_cast<StringGrid*>(object);
    return grid ? new GridAccessible(grid) : nullptr;
}

} // namespace

void InstallStringGridAccessibility()
{
    static bool installed = false;
    // Each StringGrid constructor calls this; exchange() returns the old value, so only the first
    // call installs the factory.
    if (!std::exchange(installed, true))
        QAccessible::installFactory(GridFactory);
}

int AccessibleCellIndex(const StringGrid& grid, int col, int row)
{
    // Depends on the present column count, so an index must not be kept across a change of
    // columns.
    return row * grid.ColCount() + col;
}
