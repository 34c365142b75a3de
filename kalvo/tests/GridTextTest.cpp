// The grids' cells as clipboard text: tab-separated lines and an HTML table.
#include "GridText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kalvo_test::PrintTo;

// One table to turn into text: name labels the failure trace, rows holds the cells line by line,
// text is the exact result wanted.
struct TextCase {
    std::string name;
    CellRows rows;
    std::string text;
};

// Separators stand only between cells and between rows, so "1", "2", "6" in one column give two
// line feeds and none at the end. An empty last cell still leaves its tab: {"0", ""} becomes
// "0\t".
TEST(GridText, TabsBetweenCellsAndLineFeedsBetweenRows)
{
    // clang-format off
    const TextCase cases[] = {
        {.name = "one cell", .rows = {{"22,5"}}, .text = "22,5"},
        {.name = "a row", .rows = {{"N", "Fakt(N)", "Átlag(InvDb(N))"}}, .text = "N\tFakt(N)\tÁtlag(InvDb(N))"},
        {.name = "a column", .rows = {{"1"}, {"2"}, {"6"}}, .text = "1\n2\n6"},
        {.name = "empty cells keep their places", .rows = {{"", "1"}, {"0", ""}}, .text = "\t1\n0\t"},
        {.name = "nothing", .rows = {}, .text = ""},
    };
    // clang-format on
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TabSeparatedText(c.rows), c.text);
    }
}

TEST(GridText, TheHtmlTableHasARowPerRowAndEscapesItsTexts)
{
    // The third row holds all four escaped characters side by side. An ampersand escaped after the
    // others would turn &lt; into &amp;lt; and fail the exact match below.
    const std::string html = HtmlTable({{"N", "Átlag(InvDb(N))"}, {"2", "0,5"}, {"<&\">", ""}});
    EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(html.find("<table>\n<tr><td>N</td><td>Átlag(InvDb(N))</td></tr>\n<tr><td>2</td><td>0,5</td></tr>\n"
                        "<tr><td>&lt;&amp;&quot;&gt;</td><td></td></tr>\n</table>"),
              std::string::npos)
        << html;
}

TEST(GridText, AHeadedTableWritesItsFirstRowAndItsFirstColumnAsHeaderCells)
{
    // The second argument asks for header cells. The empty cell of the last row stays an empty td,
    // so the columns after it keep their places.
    const std::string html = HtmlTable({{"N", "1", "2"}, {"0", "1", "1"}, {"1", "", "1"}}, true);
    EXPECT_NE(html.find("<table>\n<tr><th>N</th><th>1</th><th>2</th></tr>\n<tr><th>0</th><td>1</td><td>1</td></tr>\n"
                        "<tr><th>1</th><td></td><td>1</td></tr>\n</table>"),
              std::string::npos)
        << html;
}

} // namespace
