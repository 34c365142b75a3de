// A grid's cells as clipboard text that spreadsheets read as a table.
#include "GridText.h"

namespace {

std::string Escaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the source, so the & of an entity just added is not escaped again. Bytes of
    // multi-byte UTF-8 characters are all 0x80 or above, match no case and go through unchanged.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

// No escaping: the grids' texts hold no tab and no line break.
std::string TabSeparatedText(const CellRows& rows)
{
    std::string text;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Decided by the row's index, not by the text so far, so a row without cells still takes a
        // line: {{}, {"1"}} gives "\n1".
        if (row > 0)
            text += '\n';
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            if (col > 0)
                text += '\t';
            text += rows[row][col];
        }
    }
    return text;
}

// The same cells as an HTML document holding one table, a row for each row
// and a cell for each cell, in UTF-8, with &, <, > and " escaped; with
// headed, the first row's cells and every row's first cell are header
// cells (<th>), the others data cells (<td>).
std::string HtmlTable(const CellRows& rows, bool headed)
{
    // The charset in the document itself: a spreadsheet may read the bytes
    // without the clipboard's word on their encoding.
    std::string html = "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"></head>"
                       "<body><table>\n";
    for (std::size_t row = 0; row < rows.size(); ++row) {
        html += "<tr>";
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            const std::string tag = headed && (row == 0 || col == 0) ? "th" : "td";
            html += "<" + tag + ">" + Escaped(rows[row][col]) + "</" + tag + ">";
        }
        html += "</tr>\n";
    }
    html += "</table></body></html>\n";
    return html;
}
