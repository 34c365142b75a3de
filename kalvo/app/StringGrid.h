#pragma once
// A string grid as Kalvo's windows use it: cells of text addressed as
// (column, row) from 0, where row 0 and column 0 are fixed header cells drawn
// in the button-face colour that stay in view while the other cells scroll.
// The program writes the fixed cells like any other; row 0 and column 0 are
// the table's header items, cell (0, 0) its corner, and the user can drag
// column widths and row heights on the headers.
// The grid is one stop of its window's tab order: Tab and Shift+Tab leave it,
// the arrow keys move inside it. Its cells can be copied into a spreadsheet:
// Ctrl+C copies the selected cells, Ctrl+A selects them all, and its context
// menu offers the same ("Másolás", "Az összes kijelölése").

#include <QTableWidget>

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    // Every cell's text stands this many pixels clear of the cell's left and
    // right edges (inside the grid line); a longer text is cut with "…".
    static constexpr int TextMargin = 2;

    // A grid of colCount columns and rowCount rows (both at least 1), all empty,
    // not editable, with grid lines and scroll bars shown when needed.
    StringGrid(int colCount, int rowCount, QWidget* parent = nullptr);

    int ColCount() const { return columnCount() + 1; }
    int RowCount() const { return rowCount() + 1; }
    // New columns or rows are empty; dropped ones lose their texts; the rest keep theirs.
    void SetColCount(int count);
    void SetRowCount(int count);

    // The text of cell (col, row); empty for a cell never written or outside the grid.
    QString Cell(int col, int row) const;
    // Sets the text of an existing cell (col < ColCount(), row < RowCount()).
    void SetCell(int col, int row, const QString& text);

    // Width of column col in pixels (column 0 is the fixed column).
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    // Height of row row in pixels (row 0 is the fixed row).
    int RowHeight(int row) const;
    // Sizes given to columns and rows added later (and to the fixed row).
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    // Puts the selected cells on the clipboard as tab-separated text and as
    // an HTML table (GridText.h): the rectangle around the selection, row by
    // row, each selected cell's text as the grid shows it and the others in
    // it empty. Without a selection, the current cell; without either,
    // nothing. After selectAll the header cells (row 0 and column 0) are
    // part of the selection, until it changes.
    void CopySelection();
    // Selects every cell, the header cells included.
    void selectAll() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    // A change of the selection ends a select-all's hold on the header cells.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // The header item or the table's item that holds cell (col, row) but the
    // corner's; none for a cell never written or outside the grid.
    QTableWidgetItem* ItemOf(int col, int row) const;

    QWidget* m_corner = nullptr;
    QString m_cornerText;
    int m_fixedColWidth = 0;
    int m_fixedRowHeight = 0;
    bool m_headersSelected = false;
};
