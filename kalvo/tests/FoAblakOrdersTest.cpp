// The main window driven through its real widgets on the offscreen platform:
// start-up, confirming orders under every separator, the notations of an
// order it accepts, and the entries it rejects.
#include "FoAblakFixture.h"

#include "EloszlasAblak.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <QLocale>
#include <QScreen>

#include <cstdint>
#include <cstdlib>

// Rows of the tables below print as their names.
using kalvo_test::PrintTo;
using namespace foablak;

// --- Start -----------------------------------------------------------------

TEST_F(FoAblak, StartShowsOrderOneWritesItsFilesAndCentresTheWindow)
{
    Start();

    // Row 0 holds the headings, so order N stands in row N and the grid has N + 1 rows: two after
    // start-up, when only order 1 is done.
    const StringGrid& grid = *Main().sgInvDb;
    EXPECT_EQ(RowTexts(grid, 0), QStringList({"N", "Fakt(N)", "InvDb(N)", "Átlag(InvDb(N))", "Max(InvDb(N))"}));
    EXPECT_EQ(RowTexts(grid, 1), ExpectedRowTexts(1, ","));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(Main().edN->text(), "1");
    EXPECT_EQ(EdNColour(Main()), WindowColour(Main().edN));
    EXPECT_EQ(Main().LastN, 1);

    // One element has a single arrangement with no inversion, so the count is 1 and the ratio 1/1.
    // Ratios carry eight decimals and each line ends in CR LF.
    EXPECT_EQ(FileText("Eloszlas.1"), "1.00000000\r\n");
    EXPECT_EQ(FileText("Gyakorisag.1"), "1\r\n");
    EXPECT_FALSE(Dist().isVisible());
    EXPECT_EQ(Dist().sgEloszlasok->Cell(1, 1), "1");

    const QRect desktop = Main().screen()->virtualGeometry();
    const QRect frame = Main().frameGeometry();
    // QRect::center() works in whole pixels, so two rectangles with the same middle can differ by
    // one when their sizes differ in parity.
    EXPECT_LE(std::abs(frame.center().x() - desktop.center().x()), 1) << frame.x() << "," << frame.y();
    EXPECT_LE(std::abs(frame.center().y() - desktop.center().y()), 1) << frame.x() << "," << frame.y();
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    EXPECT_TRUE(boxes.seen.empty());
}

// --- Confirming ten, under both separators ------------------------------------

struct Separator {
    const char* name;
    const char* text; // UTF-8
};

class FoAblakSeparator : public KalvoWindows, public ::testing::WithParamInterface<Separator> {
protected:
    // googletest sets the parameter before it constructs the fixture, so GetParam() already works
    // here. The separator has to go in through the constructor, because the program keeps the one
    // it found when it was created.
    FoAblakSeparator() : KalvoWindows(QString::fromUtf8(GetParam().text)) {}
};

TEST_P(FoAblakSeparator, ConfirmingTenFillsEveryRowWritesTwentyFilesAndElevenColumns)
{
    const QString separator = QString::fromUtf8(GetParam().text);
    Start();
    Confirm("10");

    const StringGrid& grid = *Main().sgInvDb;
    ASSERT_EQ(grid.RowCount(), 11);
    for (int order = 1; order <= 10; ++order)
        EXPECT_EQ(RowTexts(grid, order), ExpectedRowTexts(order, separator)) << "row " << order;
    EXPECT_EQ(Main().LastN, 10);
    EXPECT_EQ(EdNColour(Main()), WindowColour(Main().edN));

    for (int order = 1; order <= 10; ++order) {
        EXPECT_TRUE(FileExists(RatioFileName(order))) << order;
        EXPECT_TRUE(FileExists(CountFileName(order))) << order;
    }
    // The files use "." whatever the screen's separator.
    EXPECT_EQ(FileText("Eloszlas.2"), "0.50000000\r\n0.50000000\r\n");
    // Order 10 has the inversion counts 0 to 45, so 46 lines. Each takes 12 bytes: a digit, the
    // point, eight decimals, CR and LF.
    EXPECT_EQ(FileText("Eloszlas.10").size(), 46u * 12u);

    const StringGrid& dist = *Dist().sgEloszlasok;
    // One column of labels plus ten orders, and one heading row plus k = 0 to 45.
    ASSERT_EQ(dist.ColCount(), 11);
    ASSERT_EQ(dist.RowCount(), 47);
    EXPECT_EQ(dist.Cell(0, 0), "N");
    for (int col = 1; col <= 10; ++col)
        EXPECT_EQ(dist.Cell(col, 0), QString::number(col));
    for (int row = 1; row <= 46; ++row)
        EXPECT_EQ(dist.Cell(0, row), QString::number(row - 1));
    // Each column holds its order's counts (OEIS A008302): they add up to N!,
    // read the same from both ends, and stop at k = N(N-1)/2.
    for (int order = 1; order <= 10; ++order) {
        // The count for k stands in row k + 1. For order 4, M is 6 and rows 1 to 7 hold 1, 3, 5,
        // 6, 5, 3, 1; the mirror of k = 1 in row 2 is k = 5 in row 6.
        const int M = order * (order - 1) / 2;
        const TEloszlas counts = known::Distribution(order);
        std::int64_t sum = 0;
        for (int k = 0; k <= M; ++k) {
            sum += dist.Cell(order, k + 1).toLongLong();
            EXPECT_EQ(dist.Cell(order, k + 1), QString::number(counts[k])) << order << " k=" << k;
            EXPECT_EQ(dist.Cell(order, k + 1), dist.Cell(order, M - k + 1)) << order << " k=" << k;
        }
        EXPECT_EQ(sum, known::Factorials[order]) << "order " << order;
        // Row M + 2 is the first one below the column's last count. For order 10 it would be row
        // 47, past the last row 46, so there is nothing to look at.
        if (M + 2 < 47) {
            EXPECT_EQ(dist.Cell(order, M + 2), "") << "order " << order;
        }
    }
    EXPECT_EQ(dist.Cell(4, 4), "6");
    // Rows 23 and 24 are k = 22 and k = 23, the two middle counts: they add up to 45, so they
    // mirror each other.
    EXPECT_EQ(dist.Cell(10, 23), "250749");
    EXPECT_EQ(dist.Cell(10, 24), "250749");
    EXPECT_TRUE(boxes.seen.empty());
}

// A separator of two UTF-8 bytes as well (the Arabic decimal separator U+066B).
INSTANTIATE_TEST_SUITE_P(DecimalSeparator, FoAblakSeparator,
                         ::testing::Values(Separator{.name = "Comma", .text = ","},
                                           Separator{.name = "Point", .text = "."},
                                           Separator{.name = "ArabicSeparator", .text = "\xD9\xAB"}),
                         kalvo_test::RowName{});

TEST_F(FoAblak, TheSeparatorIsTheOneReadAtStartUp)
{
    // Created with ","; a later change of the locale's separator does not
    // reach the texts of the running program.
    const QLocale before;
    // The fixture has created the windows by now, so this changes the default locale only for what
    // is read from here on. The default belongs to the whole process and is put back before the
    // expectations.
    QLocale::setDefault(QLocale::c());
    Start();
    Confirm("3");
    QLocale::setDefault(before);
    // Cell() takes the column first: column 3 is the average, N(N-1)/4, giving 0.5 for order 2 and
    // 1.5 for order 3.
    EXPECT_EQ(Main().sgInvDb->Cell(3, 2), "0,5");
    EXPECT_EQ(Main().sgInvDb->Cell(3, 3), "1,5");
}

// --- Rejections ----------------------------------------------------------------

struct RejectedEntry {
    const char* name;
    // Accepted values run from 1 to 10 in whichever notation: "$B" is read as hexadecimal 11 and
    // fails by its size. A blank is refused behind the number, though one in front is accepted.
    const char* text;
};

class FoAblakRejection : public KalvoWindows, public ::testing::WithParamInterface<RejectedEntry> {};

TEST_P(FoAblakRejection, TurnsTheBoxRedBringsBackLastNAndKeepsTheFocus)
{
    Start();
    Confirm("3");
    ASSERT_EQ(Main().LastN, 3);
    const QList<QStringList> rowsBefore = {RowTexts(*Main().sgInvDb, 1), RowTexts(*Main().sgInvDb, 2),
                                           RowTexts(*Main().sgInvDb, 3)};
    // With the files of orders 1 to 3 gone, a file found after the rejection could only come from
    // a new hand-off.
    RemoveDistributionFiles();

    Confirm(QString::fromUtf8(GetParam().text));

    EXPECT_EQ(EdNColour(Main()), QColor(255, 0, 0));
    EXPECT_EQ(DrawnEdNColour(Main()), QColor(255, 0, 0));
    // The refused text is replaced by LastN, so the box shows the last order that was completed.
    EXPECT_EQ(Main().edN->text(), "3");
    EXPECT_EQ(QApplication::focusWidget(), Main().edN);
    EXPECT_EQ(Main().LastN, 3);
    ASSERT_EQ(Main().sgInvDb->RowCount(), 4);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(RowTexts(*Main().sgInvDb, row), rowsBefore[row - 1]);
    for (int order = 1; order <= 10; ++order)
        EXPECT_FALSE(FileExists(RatioFileName(order)) || FileExists(CountFileName(order))) << order;
    EXPECT_EQ(Dist().sgEloszlasok->ColCount(), 4);
    EXPECT_TRUE(boxes.seen.empty());
}

// clang-format off
const RejectedEntry RejectedEntries[] = {
    {.name = "Eleven", .text = "11"},
    {.name = "Zero", .text = "0"},
    {.name = "MinusOne", .text = "-1"},
    {.name = "Letters", .text = "abc"},
    {.name = "Empty", .text = ""},
    {.name = "TrailingBlank", .text = "3 "},
    {.name = "DecimalPoint", .text = "1.5"},
    {.name = "HexTooLarge", .text = "$B"},
    {.name = "Exponent", .text = "1e1"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(BadEntries, FoAblakRejection, ::testing::ValuesIn(RejectedEntries), kalvo_test::RowName{});

TEST_F(FoAblak, RedStaysThroughAnOrderNotAboveLastNAndGoesWithALargerOne)
{
    Start();
    Confirm("3");
    Confirm("abc");
    ASSERT_EQ(EdNColour(Main()), QColor(255, 0, 0));

    // 3 is valid but not above LastN, so nothing is computed and the colour left by "abc" is not
    // reset.
    Confirm("3");
    EXPECT_EQ(EdNColour(Main()), QColor(255, 0, 0));
    EXPECT_EQ(Main().sgInvDb->RowCount(), 4);

    Confirm("4");
    EXPECT_EQ(EdNColour(Main()), WindowColour(Main().edN));
    EXPECT_EQ(DrawnEdNColour(Main()), WindowColour(Main().edN));
    ASSERT_EQ(Main().sgInvDb->RowCount(), 5);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 4), ExpectedRowTexts(4, ","));
    EXPECT_EQ(Main().LastN, 4);
}

TEST_F(FoAblak, AnOrderBelowLastNChangesNothingAndHandsNothingOn)
{
    Start();
    Confirm("3");
    // The planted text serves as a marker: handing order 2 on again would overwrite it with
    // ratios.
    WriteFile("Eloszlas.2", "old");
    const int columns = Dist().sgEloszlasok->ColCount();

    Confirm("2");
    EXPECT_EQ(Main().LastN, 3);
    ASSERT_EQ(Main().sgInvDb->RowCount(), 4);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 3), ExpectedRowTexts(3, ","));
    EXPECT_EQ(Dist().sgEloszlasok->ColCount(), columns);
    EXPECT_EQ(FileText("Eloszlas.2"), "old") << "order 2 was handed on again";
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(FoAblak, OtherNotationsOfAnOrderAreAccepted)
{
    Start();
    // The literal is split because a hexadecimal escape takes every hex digit that follows;
    // "\x202" would be one character instead of a blank and a 2.
    Confirm("\x20"
            "2");
    EXPECT_EQ(Main().LastN, 2);
    Confirm("+3");
    EXPECT_EQ(Main().LastN, 3);
    // Binary 101 is 5. Each entry in this test is larger than the one before, since LastN moves
    // only for a larger order and so proves that the text was understood.
    Confirm("%101");
    EXPECT_EQ(Main().LastN, 5);
    Confirm("0x07");
    EXPECT_EQ(Main().LastN, 7);
    Confirm("$A");
    EXPECT_EQ(Main().LastN, 10);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 10), ExpectedRowTexts(10, ","));
    EXPECT_EQ(EdNColour(Main()), WindowColour(Main().edN));
}
