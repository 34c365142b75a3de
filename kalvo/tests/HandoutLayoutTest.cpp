// The handout's page layout without a painter: where tables break, that a
// continued table repeats its header row and not its heading, that a heading
// never stands alone at a page's foot, pictures kept whole, and the columns'
// widths from their texts.
#include "HandoutLayout.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kalvo_test::PrintTo;

// A part written as "page:firstRow+rowCount" for a table part, "page:picture"
// for a picture part, with "H" before it when its heading is drawn.
std::string Shown(const std::vector<HandoutPart>& parts)
{
    std::string text;
    for (const HandoutPart& part : parts) {
        if (!text.empty())
            text += ' ';
        text += (part.heading ? "H" : "") + std::to_string(part.page) + ":";
        text += part.rowCount > 0 ? std::to_string(part.firstRow) + "+" + std::to_string(part.rowCount) : "picture";
    }
    return text;
}

struct LayoutCase {
    const char* name;
    std::vector<HandoutBlock> blocks;
    double pageHeight;
    const char* expected;
};

class HandoutLayoutCases : public testing::TestWithParam<LayoutCase> {};

TEST_P(HandoutLayoutCases, BreaksAsAPrinterWould)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(Shown(LayOutHandout(c.blocks, c.pageHeight, 10)), c.expected);
}

// Page 100; a table's heading 10, header row 5, rows 10: on an empty page
// 10 + 5 + 8 * 10 = 95, a continued page 5 + 9 * 10 = 95.
const HandoutBlock Table20{10, 5, 10, 20, 0};
const HandoutBlock Table3{10, 5, 10, 3, 0};
const HandoutBlock Picture60{10, 0, 0, 0, 60};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Blocks, HandoutLayoutCases, testing::Values(
    LayoutCase{"ATableThatFitsStaysOnOnePage", {Table3}, 100, "H0:0+3"},
    LayoutCase{"ALongTableRunsOnWithItsHeaderRow", {Table20}, 100, "H0:0+8 1:8+9 2:17+3"},
    LayoutCase{"ASecondTableFollowsOnTheSamePage", {Table3, Table3}, 100, "H0:0+3 H0:0+3"},
    // 45 + 10 gap leaves 45: heading, header and one row (25) fit, two rows more.
    LayoutCase{"ATableStartsBelowAnotherAndRunsOn", {Table3, Table20}, 100, "H0:0+3 H0:0+3 1:3+9 2:12+8"},
    // After 45 + 10 gap only 40 is left for 10 + 60: a new page.
    LayoutCase{"APictureThatDoesNotFitGoesToTheNextPage", {Table3, Picture60, Picture60}, 100,
               "H0:0+3 H1:picture H2:picture"},
    LayoutCase{"APictureFollowsOnItsPageWhereItFits", {Picture60, Table3}, 150, "H0:picture H0:0+3"},
    LayoutCase{"NoBlocksNoParts", {}, 100, ""}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(HandoutLayout, AHeadingNeverStandsAloneAtThePagesFoot)
{
    // 70 used + 10 gap: 20 left, heading and header row (15) would fit but no row.
    const std::vector<HandoutBlock> blocks{{0, 0, 0, 0, 70}, Table3};
    EXPECT_EQ(Shown(LayOutHandout(blocks, 100, 10)), "H0:picture H1:0+3");
}

TEST(HandoutLayout, EveryRowIsPlacedOnceInOrderAndInsideItsPage)
{
    for (const double pageHeight : {40.0, 57.0, 100.0, 333.0}) {
        const std::vector<HandoutBlock> blocks{Table20, Picture60, {7, 6, 9, 47, 0}};
        const std::vector<HandoutPart> parts = LayOutHandout(blocks, pageHeight, 10);
        std::vector<int> nextRow(blocks.size(), 0);
        int page = 0;
        double bottom = 0;
        for (const HandoutPart& part : parts) {
            const HandoutBlock& block = blocks[static_cast<std::size_t>(part.block)];
            EXPECT_EQ(part.heading, nextRow[static_cast<std::size_t>(part.block)] == 0);
            EXPECT_EQ(part.firstRow, nextRow[static_cast<std::size_t>(part.block)]);
            nextRow[static_cast<std::size_t>(part.block)] += part.rowCount;
            if (part.page != page)
                bottom = 0;
            EXPECT_GE(part.page, page);
            EXPECT_GE(part.top, bottom);
            page = part.page;
            bottom = part.top + (part.heading ? block.heading : 0)
                     + (block.rows > 0 ? block.headerRow + part.rowCount * block.row : part.pictureHeight);
            EXPECT_LE(bottom, pageHeight + 1e-9) << "page height " << pageHeight;
        }
        EXPECT_EQ(nextRow, (std::vector<int>{20, 0, 47}));
        EXPECT_EQ(HandoutPageCount(parts), parts.back().page + 1);
    }
}

TEST(HandoutLayout, APictureTallerThanAPageShrinksToFitUnderItsHeading)
{
    const std::vector<HandoutPart> parts = LayOutHandout({{10, 0, 0, 0, 500}}, 100, 10);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_DOUBLE_EQ(parts[0].pictureHeight, 90);
    EXPECT_EQ(HandoutPageCount({}), 1);
}

TEST(HandoutColumns, EachColumnIsItsWidestTextWithPadding)
{
    const ColumnFit fit = FitColumns({{10, 30}, {25}, {5, 12, 8}}, 2, 1000);
    EXPECT_EQ(fit.widths, (std::vector<double>{29, 34, 12}));
    EXPECT_DOUBLE_EQ(fit.scale, 1);
}

TEST(HandoutColumns, TooWideColumnsShrinkTogetherToTheWidthAvailable)
{
    // Natural widths 40 + 60 = 100 into 50: everything at half.
    const ColumnFit fit = FitColumns({{36, 56}}, 2, 50);
    EXPECT_EQ(fit.widths, (std::vector<double>{20, 30}));
    EXPECT_DOUBLE_EQ(fit.scale, 0.5);
}

} // namespace
