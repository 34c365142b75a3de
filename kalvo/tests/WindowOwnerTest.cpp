// The windows' owner on the offscreen platform: only the main window is made
// at start, the files of every order handed over are written all the same,
// and a distribution window made late shows what one made at start shows.
#include "KalvoGuiFixture.h"

#include "EloszlasAblak.h"
#include "InfoUnit.h"
#include "StringGrid.h"
#include "TestSupport.h"
#include "WindowOwner.h"

#include <QApplication>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Whether a top-level window of that name has been made.
bool Made(const char* name)
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name))
            return true;
    }
    return false;
}

// Every cell of a grid, row by row.
std::vector<QStringList> Cells(const StringGrid& grid)
{
    std::vector<QStringList> rows;
    for (int row = 0; row < grid.RowCount(); ++row)
        rows.push_back(RowTexts(grid, row));
    return rows;
}

class Owner : public KalvoWindows {};

TEST_F(Owner, MakesOnlyTheMainWindowAtStartAndStillWritesOrderOne)
{
    Start();
    EXPECT_TRUE(Made("fmPermutaciok"));
    for (const char* later : {"fmEloszlasok", "fmInfo", "fmChart"})
        EXPECT_FALSE(Made(later)) << later;
    EXPECT_EQ(FileText(RatioFileName(1)), "1.00000000\r\n");
    EXPECT_EQ(FileText(CountFileName(1)), "1\r\n");
}

TEST_F(Owner, WritesEveryOrdersFilesBeforeTheDistributionWindowIsMade)
{
    Start();
    Confirm("4");
    ASSERT_FALSE(Made("fmEloszlasok"));
    EXPECT_EQ(FileText(CountFileName(4)), "1\r\n3\r\n5\r\n6\r\n5\r\n3\r\n1\r\n");
    EXPECT_EQ(FileText(RatioFileName(2)), "0.50000000\r\n0.50000000\r\n");
}

// The same start, confirmations and returns to the main window (0), with the
// distribution window made at start, every order reaching it as it comes,
// and made only at the end, showing the orders recorded.
struct LateCase {
    const char* name;
    std::vector<int> steps;
};
void PrintTo(const LateCase& row, std::ostream* out)
{
    *out << row.name;
}

class LateDistributionWindow : public Owner, public testing::WithParamInterface<LateCase> {
protected:
    // Runs the case on fresh windows and gives the distribution grid's cells.
    std::vector<QStringList> GridAfter(bool madeAtStart)
    {
        DropWindows();
        MakeWindows(QStringLiteral(","));
        if (madeAtStart)
            TheWindows().fmEloszlasok();
        Start();
        for (const int step : GetParam().steps) {
            if (step == 0)
                ReturnToMainWindow();
            else
                Confirm(QString::number(step));
        }
        return Cells(*TheWindows().fmEloszlasok().sgEloszlasok);
    }
};

TEST_P(LateDistributionWindow, ShowsWhatOneMadeAtStartShows)
{
    const std::vector<QStringList> early = GridAfter(true);
    const std::vector<QStringList> late = GridAfter(false);
    EXPECT_EQ(late, early);
    EXPECT_FALSE(late.empty());
}

const LateCase LateCases[] = {
    {.name = "OrderOneOnly", .steps = {}},
    {.name = "OrderFive", .steps = {5}},
    {.name = "TenThenBackToOneThenThree", .steps = {10, 0, 3}},
    {.name = "TwoFourSix", .steps = {2, 4, 6}},
};
INSTANTIATE_TEST_SUITE_P(Runs, LateDistributionWindow, testing::ValuesIn(LateCases), kalvo_test::RowName{});

} // namespace
