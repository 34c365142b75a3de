#pragma once
// The grid's cells in its table's own numbering: the table holds the data cells alone, grid column c and row r
// (column 0 and row 0 being the headers) are its column c - 1 and row r - 1.

#include "StringGrid.h"

inline int TableCol(int col)
{
    return col - 1;
}
inline int TableRow(int row)
{
    return row - 1;
}
inline QTableWidgetItem* TableItem(const StringGrid& grid, int col, int row)
{
    return grid.item(row - 1, col - 1);
}
inline QModelIndex TableIndex(const StringGrid& grid, int col, int row)
{
    return grid.model()->index(row - 1, col - 1);
}
// Gives the grid the keyboard focus, its current cell grid column col and row row; the grid.
inline StringGrid& FocusCell(StringGrid& grid, int col, int row)
{
    grid.setFocus();
    grid.setCurrentCell(TableRow(row), TableCol(col));
    return grid;
}
