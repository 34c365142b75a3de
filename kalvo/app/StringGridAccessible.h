#pragma once
// What screen readers meet in a StringGrid: a table of the cells below row 0
// and right of column 0, headed by the header items of row 0 and column 0,
// the corner, cell (0, 0), heading the column of row headers. Qt's own
// table interface would list the hidden row 0 and column 0 as cells and the
// corner as an unnamed pane. The children are the grid's cells, row by row.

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
