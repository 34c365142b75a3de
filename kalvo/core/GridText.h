#pragma once

#include <string>
#include <vector>

// Rows of cell texts (UTF-8), top to bottom, each cell left to right.
using CellRows = std::vector<std::vector<std::string>>;

// Cells joined by tabs, rows by line feeds, nothing after the last, unescaped: {{"1", "2"}, {"3", ""}} -> "1\t2\n3\t".
std::string TabSeparatedText(const CellRows& rows);

// The cells as a UTF-8 HTML table, escaped; with headed the first row and column are <th> cells.
std::string HtmlTable(const CellRows& rows, bool headed = false);
