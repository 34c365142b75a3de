#pragma once
// How a printed handout falls on its pages and how wide its tables' columns are, from measures the drawing code takes.

#include <vector>

// One block of a handout, its heights in the page's units. A table block has
// rows > 0 body rows under a header row; otherwise it is a picture block.
struct HandoutBlock {
    double heading = 0;   // the heading's height (0: no heading)
    double headerRow = 0; // the table's header row
    double row = 0;       // each body row
    int rows = 0;         // body rows
    double picture = 0;   // a picture block's picture
};

// A piece of one block on one page: its top on the page, whether the heading is drawn (only on the block's first page),
// the body rows [firstRow, firstRow + rowCount) under a header row, or the picture at pictureHeight.
struct HandoutPart {
    int page = 0;
    int block = 0;
    double top = 0;
    bool heading = false;
    int firstRow = 0;
    int rowCount = 0;
    double pictureHeight = 0;
};

// The parts of blocks, one under the other on pages of pageHeight, gap between blocks on one page. A heading never
// stands alone at a page's foot (it goes with the header row and a body row at least), a table runs on over the next
// page under its header row again, a picture is never split (one taller than a page is shrunk to fit under its
// heading), and every page takes at least one body row, so the layout always ends.
std::vector<HandoutPart> LayOutHandout(const std::vector<HandoutBlock>& blocks, double pageHeight, double gap);

// The pages LayOutHandout's parts need: the last part's page + 1, or 1 for none.
int HandoutPageCount(const std::vector<HandoutPart>& parts);

// A table's column widths and the scale its texts are drawn at.
struct ColumnFit {
    std::vector<double> widths;
    double scale = 1;
};

// Each column as wide as its widest text (textWidths: rows of widths, rows may be short) plus padding on both sides;
// when they need more than available, every width and the texts' scale shrink by one factor to fill it.
ColumnFit FitColumns(const std::vector<std::vector<double>>& textWidths, double padding, double available);
