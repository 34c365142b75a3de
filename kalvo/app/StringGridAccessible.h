#pragma once
// What screen readers meet in a StringGrid: a table of the cells below row 0
// and right of column 0, whose column headers are the cells of row 0 and
// whose row headers are those of column 0 (the corner, cell (0, 0), heads
// the column of row headers). Qt's own table interface would read the fixed
// cells as data, and give column 0 the header "1". The children are the
// grid's cells, row by row, each fixed one as a ColumnHeader or RowHeader.

class QAccessibleInterface;
class QObject;
class QString;
class StringGrid;

// Installs the grid's interface for every StringGrid; calling it again
// changes nothing.
void InstallStringGridAccessibility();

// The index among the grid's accessible children of cell (col, row), as the
// grid's focus and selection events name it.
int AccessibleCellIndex(const StringGrid& grid, int col, int row);
