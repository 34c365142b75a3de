#pragma once
// The cells of a grid as text for the clipboard, in the two forms that
// spreadsheets read as a table: tab-separated lines, and an HTML table.
// Plain C++, no Qt; the grid passes its cells' texts as it shows them.

#include <string>
#include <vector>

// Rows of cell texts (UTF-8), top to bottom, each cell left to right.
using CellRows = std::vector<std::vector<std::string>>;

// The cells separated by a tab, the rows by a line feed, nothing after the
// last row: {{"1", "2"}, {"3", ""}} gives "1\t2\n3\t". The texts go as they
// are; the grids' texts hold no tab and no line break.
std::string TabSeparatedText(const CellRows& rows);

// The same cells as an HTML document holding one table, a row for each row
// and a cell for each cell, in UTF-8, with &, <, > and " escaped; with
// headed, the first row's cells and every row's first cell are header
// cells (<th>), the others data cells (<td>).
std::string HtmlTable(const CellRows& rows, bool headed = false);
