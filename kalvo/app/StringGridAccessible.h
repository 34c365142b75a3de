#pragma once
// The grid's table for screen readers, its children the cells (col, row) row by row; it stands in for Qt's own
// (QAccessibleTable, not exported by QtWidgets 6.4, so neither subclassed nor wrapped), which makes the corner an
// unnamed pane without a place on the screen, where this one makes it the column header of cell (0, 0)'s text ("N").

class QAccessibleInterface;
class StringGrid;

// Installs the grid's interface for every StringGrid; calling it again changes nothing.
void InstallStringGridAccessibility();

// The index among the grid's children of cell (col, row), as Qt's table view names a cell in its events.
int AccessibleCellIndex(const StringGrid& grid, int col, int row);
