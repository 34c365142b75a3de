#pragma once
// The grid's table for screen readers, children (col, row) row by row: Qt's own (QAccessibleTable, not exported by
// QtWidgets 6.4, so neither subclassed nor wrapped) makes the corner an unnamed pane without a place on the screen,
// where this one makes it the column header "N" heading the row headers, at the corner's place.

class QAccessibleInterface;
class StringGrid;

// Installs the grid's interface for every StringGrid; calling it again changes nothing.
void InstallStringGridAccessibility();

// The index among the grid's accessible children of cell (col, row), as Qt's table view names the current and the
// selected cell in its events.
int AccessibleCellIndex(const StringGrid& grid, int col, int row);
