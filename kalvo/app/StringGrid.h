#pragma once
// A string grid as Kalvo's windows use it: text cells at (column, row) from 0, row 0 and column 0
// being Qt's header items (written like any cell) and (0, 0) the corner; one stop of the tab order,
// copied and selected as docs/kalvo.md ("Copying the tables") describes.

#include <QTableWidget>

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    // Pixels between a cell's text and its left and right edges; a longer text is cut with "…".
    static constexpr int TextMargin = 2;

    // A grid of colCount × rowCount cells (both at least 1), empty and not editable.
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

    // Width of column col and height of row row in pixels, the header column and row included.
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    // Sizes given to columns and rows added later (and to the header row).
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    // Puts the rectangle around the selection (else the current cell, else nothing) on the clipboard
    // as tab-separated text and an HTML table (GridText.h), unselected cells in it empty.
    void CopySelection();
    // Selects every cell, the header cells included until the selection next changes.
    void selectAll() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    // A change of the selection ends a select-all's hold on the header cells.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // The item holding cell (col, row) but the corner; none for one never written or outside the grid.
    QTableWidgetItem* ItemOf(int col, int row) const;

    QWidget* m_corner = nullptr;
    QString m_cornerText;
    int m_fixedColWidth = 0;
    int m_fixedRowHeight = 0;
    bool m_headersSelected = false;
};
