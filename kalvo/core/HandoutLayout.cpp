// The handout's layout in plain C++, without Qt: the drawing code (Handout.cpp)
// measures the texts, and draws the parts where these place them.
#include "HandoutLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace {

// Places one table block from (page, top) on, and moves them past it.
void PlaceTable(std::vector<HandoutPart>& parts, int index, const HandoutBlock& block, double pageHeight, int& page,
                double& top)
{
    int next = 0;
    bool first = true;
    while (next < block.rows) {
        const double above = (first ? block.heading : 0) + block.headerRow;
        // Only a page already in use is left. At top 0 a new page would give no more room, so the
        // part stays even if it is too tall.
        if (top > 0 && top + above + block.row > pageHeight) {
            ++page;
            top = 0;
        }
        const double room = pageHeight - top - above;
        // The small addend keeps a rounding error from losing a row that fits exactly. Rows
        // without height all fit, which also avoids dividing by zero.
        const int fit = block.row > 0 ? static_cast<int>(std::floor(room / block.row + 1e-9)) : block.rows;
        // With a page of 100, heading 10, header row 10 and six rows of 20, the first page takes 4
        // rows (room 80) and the next, without the heading, the last 2, ending at 50. The minimum
        // of 1 keeps the loop advancing when no row fits.
        const int count = std::clamp(fit, 1, block.rows - next);
        parts.push_back({page, index, top, first, next, count, 0});
        top += above + count * block.row;
        next += count;
        first = false;
        // After the last row the page stays open, so the next block can follow below.
        if (next < block.rows) {
            ++page;
            top = 0;
        }
    }
}

} // namespace

std::vector<HandoutPart> LayOutHandout(const std::vector<HandoutBlock>& blocks, double pageHeight, double gap)
{
    std::vector<HandoutPart> parts;
    int page = 0;
    double top = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const HandoutBlock& block = blocks[i];
        const int index = static_cast<int>(i);
        // If the gap or the block then overflows the page, top returns to 0 and the gap is
        // dropped.
        if (top > 0)
            top += gap;
        if (block.rows > 0) {
            PlaceTable(parts, index, block, pageHeight, page, top);
            continue;
        }
        // On a page of 100 a picture of 120 under a heading of 10 becomes 90; a heading taller
        // than the page leaves 0, not a negative height.
        const double height = std::min(block.picture, std::max(0.0, pageHeight - block.heading));
        if (top > 0 && top + block.heading + height > pageHeight) {
            ++page;
            top = 0;
        }
        parts.push_back({page, index, top, true, 0, 0, height});
        top += block.heading + height;
    }
    return parts;
}

int HandoutPageCount(const std::vector<HandoutPart>& parts)
{
    // Pages never decrease along the parts, so the last part has the highest page.
    return parts.empty() ? 1 : parts.back().page + 1;
}

ColumnFit FitColumns(const std::vector<std::vector<double>>& textWidths, double padding, double available)
{
    ColumnFit fit;
    for (const std::vector<double>& row : textWidths) {
        if (fit.widths.size() < row.size())
            fit.widths.resize(row.size(), 0);
        for (std::size_t col = 0; col < row.size(); ++col)
            fit.widths[col] = std::max(fit.widths[col], row[col]);
    }
    for (double& width : fit.widths)
        width += 2 * padding;
    const double total = std::accumulate(fit.widths.begin(), fit.widths.end(), 0.0);
    // Columns of 60 and 40, padding included, in 80 give scale 0.8 and widths 48 and 32. Narrower
    // tables are not stretched.
    if (total > available && total > 0) {
        fit.scale = available / total;
        for (double& width : fit.widths)
            width *= fit.scale;
    }
    return fit;
}
