#pragma once
// The grid's table for screen readers, the corner the column header of cell (0, 0)'s text ("N").

class QAccessibleInterface;
class StringGrid;

// Installs the interface (children: the cells (col, row) row by row) for every StringGrid; once.
void InstallStringGridAccessibility();

// The index among the grid's children of cell (col, row), as Qt's table view names a cell in its events.
int AccessibleCellIndex(const StringGrid& grid, int col, int row);
