#pragma once
// A grid's cells as clipboard text that spreadsheets read as a table.

#include <string>
#include <vector>

// Rows of cell texts (UTF-8), top to bottom, each cell left to right.
using CellRows = std::vector<std::vector<std::string>>;

// Cells joined by tabs, rows by line feeds, nothing after the last:
// {{"1", "2"}, {"3", ""}} gives "1\t2\n3\t"; texts go as they are.
std::string TabSeparatedText(const CellRows& rows);

// The cells as a UTF-8 HTML table, escaped; with headed the first row and
// column are <th> cells.
std::string HtmlTable(const CellRows& rows, bool headed = false);
