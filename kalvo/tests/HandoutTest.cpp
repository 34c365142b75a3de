// The handout of the real windows, read back from the PDF as a reader sees it:
// pdftotext for the tables' texts, the headings, the chart's own texts and
// every page's footer, pdfinfo for A4 and the page count, pdffonts and
// pdfimages for text kept as text, pdftoppm for a page that is drawn. The
// print path writes through QPrinter's PDF output and must read the same.
#include "HandoutReading.h"

#include "FileReplace.h"
#include "Handout.h"
#include "OrderColours.h"
#include "ThemeColours.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using namespace handout_test;

// A handout of one table of rows "sor i" / "i * i" under the header "Sor" /
// "Négyzet", dated 2 January 2027, without a chart.
Handout OneTable(int rows)
{
    Handout handout;
    handout.mainTable.heading = QStringLiteral("Négyzetek");
    // The header is row 0 of the table, so OneTable(0) is a table with a header row and no data
    // rows, not an empty one.
    handout.mainTable.rows << QStringList{QStringLiteral("Sor"), QStringLiteral("Négyzet")};
    for (int i = 1; i <= rows; ++i)
        handout.mainTable.rows << QStringList{QStringLiteral("sor %1").arg(i), QString::number(i * i)};
    // A fixed date makes the footer's text known in advance, whatever day the test runs.
    handout.date = QDate(2027, 1, 2);
    return handout;
}

TEST(Handout, ALongTableRunsOverPagesWithItsHeaderRowOnEachAndItsHeadingOnce)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("t.pdf"));
    WriteHandoutPdf(pdf, OneTable(200));
    const int pages = PageCount(pdf);
    // PageCount gives 0 when pdfinfo's output has no page line, so a file that could not be read
    // stops the test here.
    ASSERT_GE(pages, 3);
    // The next row still to be found, carried from page to page: if page 1 ends with row 60, page
    // 2 is searched from 61.
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        const QString text = PageText(pdf, page);
        EXPECT_EQ(text.count(QStringLiteral("Négyzetek")), page == 1 ? 1 : 0) << "page " << page;
        EXPECT_TRUE(text.contains(RowLine({"Sor", "Négyzet"}))) << "page " << page;
        EXPECT_TRUE(
            text.contains(RowLine({"Kalvo", "2027. 01. 02.", QStringLiteral("%1/%2. oldal").arg(page).arg(pages)})));
        // The rows go on in order from where the last page stopped.
        const int first = next;
        // RowLine matches whole lines, so "sor 1" is not found in the line of "sor 10". The bound
        // of 200 ends the search once the last row is found.
        while (next <= 200
               && text.contains(RowLine({QStringLiteral("sor %1").arg(next), QString::number(next * next)})))
            ++next;
        EXPECT_GT(next, first) << "page " << page << " holds no row";
    }
    // One past the last row: every row was found, none of them on a page before its predecessor's.
    EXPECT_EQ(next, 201);
}

TEST(Handout, TablesWithoutRowsAndNoChartLeaveOnePageWithItsFooter)
{
    QTemporaryDir out;
    Handout handout = OneTable(0);
    // The two kinds of empty table side by side: the main table still has its header row, this one
    // has a heading and no rows at all.
    handout.distributionTable = {QStringLiteral("Üres"), {}};
    const QString pdf = out.filePath(QStringLiteral("t.pdf"));
    WriteHandoutPdf(pdf, handout);
    ASSERT_EQ(PageCount(pdf), 1);
    const QString text = PageText(pdf, 1);
    // A heading is drawn only along with rows, so neither may show.
    EXPECT_FALSE(text.contains(QStringLiteral("Négyzetek")) || text.contains(QStringLiteral("Üres")));
    EXPECT_TRUE(text.contains(RowLine({"Kalvo", "2027. 01. 02.", "1/1. oldal"}))) << text.toStdString();
}

class HandoutsWithPoint : public Handouts {
protected:
    HandoutsWithPoint() : Handouts(QStringLiteral(".")) {}
};

TEST_F(Handouts, ThePdfHoldsTheWindowsTextsOnA4PagesWithTheirFooters)
{
    ShowAllOrders();
    // A fatal assertion inside a called helper ends only that helper, so the test has to look for
    // it and stop itself.
    ASSERT_FALSE(HasFatalFailure());
    const QString pdf = WriteWindowsHandout();
    ExpectHandoutTexts(pdf, QStringLiteral(","));
    const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
    // A4 is 595.28 x 841.89 points; the pattern takes it rounded or with decimals.
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    // The texts are text in embedded fonts, and the chart is no picture.
    const QStringList fonts = Poppler(QStringLiteral("pdffonts"), {pdf}).trimmed().split(QLatin1Char('\n'));
    // pdffonts prints two heading lines first, so three lines mean at least one font, and mid(2)
    // below starts at the fonts.
    ASSERT_GE(fonts.size(), 3) << fonts.join(QLatin1Char('\n')).toStdString();
    for (const QString& font : fonts.mid(2))
        EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\syes\\s")))) << font.toStdString();
    // pdfimages -list also prints two heading lines; a total of two means that no page holds an
    // image.
    EXPECT_EQ(Poppler(QStringLiteral("pdfimages"), {"-list", pdf}).trimmed().split(QLatin1Char('\n')).size(), 2);
}

TEST_F(HandoutsWithPoint, TheAveragesKeepTheWindowsDecimalSeparator)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    const QString pdf = WriteWindowsHandout();
    // RowLine escapes its cells, so the point matches only a point, and an average written with a
    // comma would fail.
    ExpectHandoutTexts(pdf, QStringLiteral("."));
}

// How many pixels of picture are within tolerance of colour in every channel.
int PixelsNear(const QImage& picture, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Both ends count: for a red of 100 and a tolerance of 12, 88 to 112 pass. One channel
            // out of range rules the pixel out; alpha is not compared.
            count += std::abs(pixel.red() - colour.red()) <= tolerance
                             && std::abs(pixel.green() - colour.green()) <= tolerance
                             && std::abs(pixel.blue() - colour.blue()) <= tolerance
                         ? 1
                         : 0;
        }
    }
    return count;
}

TEST_F(Handouts, TheChartsPageShowsItsBarsAndItsCurveInTheirColours)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    const QString pdf = WriteWindowsHandout();
    // The chart is the handout's last block, so its page is the last one.
    const QString last = QString::number(PageCount(pdf));
    // The path has no extension because pdftoppm adds ".png" itself, and -singlefile keeps it from
    // adding a page number.
    const QString png = m_out.filePath(QStringLiteral("page"));
    Poppler(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", "-f", last, "-l", last, pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // A4 at 100 dpi.
    EXPECT_NEAR(page.width(), 827, 1);
    // 297 mm at 100 dpi is 1169.3 pixels and 210 mm is 826.8, hence the tolerance of one pixel for
    // rounding.
    EXPECT_NEAR(page.height(), 1169, 1);

    QColor bars;
    QColor curve;
    // The expected colours come from the window's own chart, so a changed colour scheme needs no
    // change here. A colour stays invalid if its series is missing, which the assertion after the
    // loop catches.
    for (QAbstractSeries* series : ShownChart()->chart()->series()) {
        if (auto* bar = qobject_cast<QBarSeries*>(series))
            bars = bar->barSets().at(0)->color();
        else if (auto* line = qobject_cast<QLineSeries*>(series))
            curve = line->color();
    }
    ASSERT_TRUE(bars.isValid() && curve.isValid());
    const int area = page.width() * page.height();
    // With 827 x 1169 = 966763 pixels, the bars must cover more than 4833. The curve is a thin
    // line, so it gets a small fixed count instead of a share of the page.
    EXPECT_GT(PixelsNear(page, bars, 12), area / 200) << bars.name().toStdString();
    EXPECT_GT(PixelsNear(page, curve, 12), 100) << curve.name().toStdString();
    // The product comes first because 97 / 100 alone is 0 in integers; here the limit is 937760
    // pixels.
    EXPECT_LT(PixelsNear(page, Qt::white, 8), area * 97 / 100) << "the page is nearly blank";
}

QColor FromRgb(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// The handout through the window's own buttons, "PDF…" (false) and
// "Nyomtatás…" to a file (true), on a dark palette.
class DarkHandouts : public Handouts, public testing::WithParamInterface<bool> {
protected:
    static inline const QColor Ground{0x2A, 0x2A, 0x2E};

    void SetUp() override
    {
        // The palette is set before the base class's SetUp, so whatever that builds starts out
        // dark. TearDown goes the other way round and restores the palette last.
        QApplication::setPalette(theme_colours::SchemePalette(m_saved, Ground, QColor(0xE8, 0xE8, 0xE8)));
        Handouts::SetUp();
    }
    void TearDown() override
    {
        Handouts::TearDown();
        QApplication::setPalette(m_saved);
    }

    // The handout's file, written as the user does it.
    QString WriteThroughTheWindow()
    {
        if (!GetParam()) {
            // The answerer must exist before the click, since its answer is checked as soon as the
            // click returns.
            SaveDialogAnswerer dialog("Kalvo.pdf");
            QTest::mouseClick(TheChart()->btPdf, Qt::LeftButton);
            EXPECT_TRUE(dialog.answered);
            return QStringLiteral("Kalvo.pdf");
        }
        const QString printed = m_out.filePath(QStringLiteral("printed.pdf"));
        bool seen = false;
        // Armed before the click: its timer fires while the dialog is open and re-arms itself
        // until a print dialog is the active modal widget. It refers to seen and printed, so both
        // must outlive it.
        AnswerPrintDialog(true, seen, [&](QPrintDialog& d) {
            // The field is looked up by its object name inside Qt's own dialog, so the name must
            // match exactly.
            d.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(printed);
        });
        QTest::mouseClick(TheChart()->btPrint, Qt::LeftButton);
        EXPECT_TRUE(seen);
        return printed;
    }

    // Initialised when the fixture is constructed, before SetUp replaces the palette, so it holds
    // the original one.
    QPalette m_saved = QApplication::palette();
};

TEST_P(DarkHandouts, TheChartIsOnPaperInTheLightLookAndTheWindowKeepsItsDarkOne)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(TheChart()->rbAllOrders, Qt::LeftButton);
    const QString pdf = WriteThroughTheWindow();
    // HasFailure and not HasFatalFailure, because WriteThroughTheWindow reports through EXPECT,
    // whose failures are not fatal.
    ASSERT_FALSE(HasFailure());
    const QString last = QString::number(PageCount(pdf));
    const QString png = m_out.filePath(QStringLiteral("page"));
    Poppler(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", "-f", last, "-l", last, pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());

    // No dark plot on the page, and every order's line in its light colour.
    const int area = page.width() * page.height();
    EXPECT_LT(PixelsNear(page, Ground, 10), area / 1000);
    // Order 1 has only k = 0, a single value, so the lines looked for start at order 2.
    for (int N = 2; N <= 10; ++N) {
        const QColor light = FromRgb(DistinctOrderColour(N, false));
        EXPECT_GT(PixelsNear(page, light, 12), 20) << N << " " << light.name().toStdString();
    }

    // The window keeps its dark look: the light colours are the page's alone.
    QChartView* view = TheChart()->cvAllOrders;
    EXPECT_EQ(view->chart()->theme(), QChart::ChartThemeDark);
    EXPECT_EQ(view->chart()->backgroundBrush().color(), Ground);
    for (QAbstractSeries* series : view->chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        // Only series named like "N = 10" are compared, and mid(4) drops the four characters "N =
        // " to leave the number.
        if (line && line->name().startsWith(QStringLiteral("N = "))) {
            const int N = line->name().mid(4).toInt();
            EXPECT_EQ(line->pen().color(), FromRgb(DistinctOrderColour(N, true))) << N;
        }
    }
    QCoreApplication::processEvents();
    const QImage shown = view->grab().toImage();
    // Three pixels inside the plot's corner, to miss its border.
    const QPoint corner = view->chart()->plotArea().topLeft().toPoint() + QPoint(3, 3);
    // The grabbed image is in device pixels: at a ratio of 2, the point (43, 23) is pixel (86,
    // 46). Lightness runs from 0 to 255, so below 128 is the dark half.
    EXPECT_LT(shown.pixelColor(corner * view->devicePixelRatio()).lightness(), 128);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DarkHandouts, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Print" : "Pdf"; });

TEST_F(Handouts, PrintingToAPdfFileGivesTheSamePages)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    // One handout goes down both paths, so the two files can differ only by how they were written.
    const Handout handout = WindowsHandout();
    const QString written = m_out.filePath(QStringLiteral("Kalvo.pdf"));
    WriteHandoutPdf(written, handout);
    const QString printed = m_out.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    SetHandoutPage(printer);
    EXPECT_EQ(DrawHandout(printer, handout), PageCount(written));
    ExpectHandoutTexts(printed, QStringLiteral(","));
    // Compares the whole text of each page, including the spacing pdftotext derives from the
    // positions, not just the expected rows.
    EXPECT_EQ(Pages(printed), Pages(written));
}

TEST_F(Handouts, AFailedWriteThrowsItsCauseAndLeavesTheFileAsItWas)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    const Handout handout = WindowsHandout();
    try {
        WriteHandoutPdf(m_out.filePath(QStringLiteral("nincs/Kalvo.pdf")), handout);
        // Reached only if nothing was thrown; without it a silent success would pass.
        ADD_FAILURE() << "written into a missing folder";
    } catch (const FileWriteError& error) {
        EXPECT_STREQ(error.what(), "Path not found");
    }
    // The working folder's file, as the chart's save tests keep theirs.
    WriteFile(QStringLiteral("Kalvo.pdf"), "old handout");
    MakeReadOnly(QStringLiteral("Kalvo.pdf"));
    EXPECT_THROW(WriteHandoutPdf(QStringLiteral("Kalvo.pdf"), handout), FileWriteError);
    EXPECT_EQ(FileText(QStringLiteral("Kalvo.pdf")), "old handout");
    // Undone so that the file can be replaced or removed afterwards. The checks above are EXPECTs,
    // so this line runs even when they fail.
    MakeWritable(QStringLiteral("Kalvo.pdf"));
}

} // namespace
