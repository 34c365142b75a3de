// The grid's fixed row and column as the table's own header items, on the
// offscreen platform: a small grid written through the grid's face, read
// back through Qt's table and header parts.
#include "StringGrid.h"
#include "TableCells.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid of 3 columns and 3 rows: the corner "N", the column headers "1" and
// "2", the row headers "0" and "1", and the cells "a".."d" row by row.
class StringGridTest : public testing::Test {
protected:
    StringGridTest()
    {
        const char* texts[3][3] = {{"N", "1", "2"}, {"0", "a", "b"}, {"1", "c", "d"}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                m_grid.SetCell(col, row, QString::fromLatin1(texts[row][col]));
    }

    StringGrid m_grid{3, 3};
};

TEST_F(StringGridTest, TheFixedCellsAreTheTablesHeaderItems)
{
    ASSERT_NE(m_grid.horizontalHeaderItem(TableCol(2)), nullptr);
    EXPECT_EQ(m_grid.horizontalHeaderItem(TableCol(1))->text(), "1");
    EXPECT_EQ(m_grid.horizontalHeaderItem(TableCol(2))->text(), "2");
    ASSERT_NE(m_grid.verticalHeaderItem(TableRow(2)), nullptr);
    EXPECT_EQ(m_grid.verticalHeaderItem(TableRow(1))->text(), "0");
    EXPECT_EQ(m_grid.model()->headerData(TableRow(2), Qt::Vertical).toString(), "1");
    // The header texts are not cells of the table, and the corner is neither.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TableItem(m_grid, i, 0), nullptr) << i;
        EXPECT_EQ(TableItem(m_grid, 0, i), nullptr) << i;
    }
    EXPECT_EQ(TableItem(m_grid, 1, 2)->text(), "c");
    EXPECT_EQ(m_grid.Cell(0, 0), "N");
    EXPECT_EQ(m_grid.Cell(2, 0), "2");
    EXPECT_EQ(m_grid.Cell(0, 2), "1");
}

TEST_F(StringGridTest, TheTableHoldsTheDataCellsAlone)
{
    ASSERT_EQ(m_grid.model()->columnCount(), 2);
    ASSERT_EQ(m_grid.model()->rowCount(), 2);
    const char* cells[2][2] = {{"a", "b"}, {"c", "d"}};
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(m_grid.isRowHidden(row));
        EXPECT_FALSE(m_grid.isColumnHidden(row));
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(m_grid.model()->index(row, col).data().toString(), cells[row][col]) << row << ", " << col;
    }
    m_grid.SetColCount(1);
    m_grid.SetRowCount(1);
    EXPECT_EQ(m_grid.model()->columnCount(), 0);
    EXPECT_EQ(m_grid.model()->rowCount(), 0);
    EXPECT_EQ(m_grid.ColCount(), 1);
    EXPECT_EQ(m_grid.RowCount(), 1);
    EXPECT_EQ(m_grid.Cell(0, 0), "N");
}

TEST_F(StringGridTest, AHeaderWrittenAgainChangesAndAColumnAddedAgainStartsEmpty)
{
    m_grid.SetCell(2, 0, QStringLiteral("7"));
    m_grid.SetCell(0, 0, QStringLiteral("k"));
    EXPECT_EQ(m_grid.horizontalHeaderItem(TableCol(2))->text(), "7");
    EXPECT_EQ(m_grid.Cell(0, 0), "k");

    m_grid.SetColCount(2);
    m_grid.SetColCount(4);
    // Empty, not the number Qt's header would give a column without a text.
    EXPECT_EQ(m_grid.Cell(2, 0), "");
    EXPECT_EQ(m_grid.Cell(3, 0), "");
    EXPECT_EQ(m_grid.Cell(2, 1), "");
    EXPECT_EQ(m_grid.Cell(1, 0), "1");
}

TEST_F(StringGridTest, WritingOutsideTheGridChangesNothing)
{
    m_grid.SetCell(3, 0, QStringLiteral("x"));
    m_grid.SetCell(0, 3, QStringLiteral("x"));
    m_grid.SetCell(5, 5, QStringLiteral("x"));
    m_grid.SetCell(-1, 1, QStringLiteral("x"));
    EXPECT_EQ(m_grid.ColCount(), 3);
    EXPECT_EQ(m_grid.RowCount(), 3);
    m_grid.SetColCount(4);
    m_grid.SetRowCount(4);
    EXPECT_EQ(m_grid.Cell(3, 0), "");
    EXPECT_EQ(m_grid.Cell(0, 3), "");
}

TEST_F(StringGridTest, TheCornerDrawsItsTextOnTheButtonFace)
{
    m_grid.resize(200, 100);
    m_grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_grid));
    // The corner inside its grid lines.
    const auto corner = [this] {
        return m_grid
            .grab(QRect(m_grid.verticalHeader()->x(), m_grid.horizontalHeader()->y(), m_grid.ColWidth(0) - 1,
                        m_grid.RowHeight(0) - 1))
            .toImage();
    };
    const QImage written = corner();
    m_grid.SetCell(0, 0, QString());
    const QImage empty = corner();
    const QColor face = m_grid.palette().color(QPalette::Button);
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_EQ(empty.pixelColor(x, y), face) << x << ", " << y;
    EXPECT_NE(written, empty) << "no \"N\" drawn";
}

} // namespace
