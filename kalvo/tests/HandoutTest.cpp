// The handout of the real windows, read back from the PDF as a reader sees it:
// pdftotext for the tables' texts, the headings, the chart's own texts and
// every page's footer, pdfinfo for A4 and the page count, pdffonts and
// pdfimages for text kept as text, pdftoppm for a page that is drawn. The
// print path writes through QPrinter's PDF output and must read the same.
#include "KalvoGuiFixture.h"

#include "ChartWindow.h"
#include "EloszlasAblak.h"
#include "FileReplace.h"
#include "FoAblak.h"
#include "Handout.h"
#include "KnownAnswers.h"
#include "PictureFile.h"
#include "StringGrid.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

// What a poppler tool prints for its arguments; fails the test when it fails.
QString Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    const bool ran =
        process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(ran) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return Poppler(QStringLiteral("pdftotext"), {"-layout", "-f", number, "-l", number, pdf, "-"});
}

int PageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    return pages.match(Poppler(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// A whole line of pdftotext's layout holding the row's non-empty cells in
// order, and nothing else.
QRegularExpression RowLine(const QStringList& cells)
{
    QStringList parts;
    for (const QString& cell : cells) {
        if (!cell.isEmpty())
            parts << QRegularExpression::escape(cell);
    }
    return QRegularExpression(QStringLiteral("^\\s*") + parts.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption);
}

// The distribution table's row k as the known counts give it: k, then the
// count of each order 1..10 that has k inversions at all.
QStringList DistributionRow(int k)
{
    QStringList cells{QString::number(k)};
    for (int order = 1; order <= 10; ++order)
        cells << (k <= order * (order - 1) / 2 ? QString::number(known::Distribution(order)[k]) : QString());
    return cells;
}

QStringList DistributionHeader()
{
    QStringList cells{QStringLiteral("N")};
    for (int order = 1; order <= 10; ++order)
        cells << QString::number(order);
    return cells;
}

// A handout of one table of rows "sor i" / "i * i" under the header "Sor" /
// "Négyzet", dated 2 January 2027, without a chart.
Handout OneTable(int rows)
{
    Handout handout;
    handout.mainTable.heading = QStringLiteral("Négyzetek");
    handout.mainTable.rows << QStringList{QStringLiteral("Sor"), QStringLiteral("Négyzet")};
    for (int i = 1; i <= rows; ++i)
        handout.mainTable.rows << QStringList{QStringLiteral("sor %1").arg(i), QString::number(i * i)};
    handout.date = QDate(2027, 1, 2);
    return handout;
}

TEST(Handout, ALongTableRunsOverPagesWithItsHeaderRowOnEachAndItsHeadingOnce)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("t.pdf"));
    WriteHandoutPdf(pdf, OneTable(200));
    const int pages = PageCount(pdf);
    ASSERT_GE(pages, 3);
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        const QString text = PageText(pdf, page);
        EXPECT_EQ(text.count(QStringLiteral("Négyzetek")), page == 1 ? 1 : 0) << "page " << page;
        EXPECT_TRUE(text.contains(RowLine({"Sor", "Négyzet"}))) << "page " << page;
        EXPECT_TRUE(
            text.contains(RowLine({"Kalvo", "2027. 01. 02.", QStringLiteral("%1/%2. oldal").arg(page).arg(pages)})));
        // The rows go on in order from where the last page stopped.
        const int first = next;
        while (next <= 200
               && text.contains(RowLine({QStringLiteral("sor %1").arg(next), QString::number(next * next)})))
            ++next;
        EXPECT_GT(next, first) << "page " << page << " holds no row";
    }
    EXPECT_EQ(next, 201);
}

TEST(Handout, TablesWithoutRowsAndNoChartLeaveOnePageWithItsFooter)
{
    QTemporaryDir out;
    Handout handout = OneTable(0);
    handout.distributionTable = {QStringLiteral("Üres"), {}};
    const QString pdf = out.filePath(QStringLiteral("t.pdf"));
    WriteHandoutPdf(pdf, handout);
    ASSERT_EQ(PageCount(pdf), 1);
    const QString text = PageText(pdf, 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Négyzetek")) || text.contains(QStringLiteral("Üres")));
    EXPECT_TRUE(text.contains(RowLine({"Kalvo", "2027. 01. 02.", "1/1. oldal"}))) << text.toStdString();
}

class Handouts : public KalvoWindows {
protected:
    explicit Handouts(QString separator = QStringLiteral(",")) : KalvoWindows(std::move(separator)) {}

    // Orders 1..10 in both windows and the chart shown in view "Egy rend".
    void ShowAllOrders()
    {
        Start();
        Confirm("10");
        QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
        QTest::mouseClick(Dist().btChart, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(TheChart()));
    }

    QChartView* ShownChart() const { return qobject_cast<QChartView*>(TheChart()->swViews->currentWidget()); }

    Handout WindowsHandout() const
    {
        return KalvoHandout(KalvoHandoutTables(*Main().sgInvDb, *Dist().sgEloszlasok), ShownChart());
    }

    // Every page's text, from page 1.
    QStringList Pages(const QString& pdf) const
    {
        QStringList pages;
        for (int page = 1; page <= PageCount(pdf); ++page)
            pages << PageText(pdf, page);
        return pages;
    }

    // The main table (header and orders 1..10 with separator), the distribution
    // table with its header row on every page it runs onto, the headings, the
    // chart's axis titles and every page's footer.
    void ExpectHandoutTexts(const QString& pdf, const QString& separator)
    {
        const QStringList pages = Pages(pdf);
        ASSERT_GE(pages.size(), 2);
        const QString all = pages.join(QString());
        EXPECT_TRUE(all.contains(RowLine({"N", "Fakt(N)", "InvDb(N)", "Átlag(InvDb(N))", "Max(InvDb(N))"})));
        for (int order = 1; order <= 10; ++order)
            EXPECT_TRUE(all.contains(RowLine(ExpectedRowTexts(order, separator)))) << "order " << order;
        int distributionPages = 0;
        for (const QString& page : pages) {
            bool holdsRows = false;
            for (int k = 0; k <= 45; ++k)
                holdsRows = holdsRows || page.contains(RowLine(DistributionRow(k)));
            distributionPages += holdsRows ? 1 : 0;
            EXPECT_TRUE(!holdsRows || page.contains(RowLine(DistributionHeader()))) << page.toStdString();
        }
        EXPECT_GE(distributionPages, 2) << "the distribution table should run onto a second page";
        for (int k = 0; k <= 45; ++k)
            EXPECT_TRUE(all.contains(RowLine(DistributionRow(k)))) << "k = " << k;
        for (const char* text : {"Permutációk inverziószám-vizsgálata", "Eloszlások", "Eloszlások grafikonja",
                                 "Inverziók száma (k)", "Relatív gyakoriság"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy. MM. dd."));
        for (int page = 0; page < pages.size(); ++page) {
            const QString footer = pages[page].trimmed().split(QLatin1Char('\n')).constLast();
            EXPECT_TRUE(footer.contains(
                RowLine({"Kalvo", date, QStringLiteral("%1/%2. oldal").arg(page + 1).arg(pages.size())})))
                << footer.toStdString();
        }
    }

    QTemporaryDir m_out;
};

class HandoutsWithPoint : public Handouts {
protected:
    HandoutsWithPoint() : Handouts(QStringLiteral(".")) {}
};

TEST_F(Handouts, ThePdfHoldsTheWindowsTextsOnA4PagesWithTheirFooters)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    const QString pdf = m_out.filePath(QStringLiteral("Kalvo.pdf"));
    WriteHandoutPdf(pdf, WindowsHandout());
    ExpectHandoutTexts(pdf, QStringLiteral(","));
    const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    // The texts are text in embedded fonts, and the chart is no picture.
    const QStringList fonts = Poppler(QStringLiteral("pdffonts"), {pdf}).trimmed().split(QLatin1Char('\n'));
    ASSERT_GE(fonts.size(), 3) << fonts.join(QLatin1Char('\n')).toStdString();
    for (const QString& font : fonts.mid(2))
        EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\syes\\s")))) << font.toStdString();
    EXPECT_EQ(Poppler(QStringLiteral("pdfimages"), {"-list", pdf}).trimmed().split(QLatin1Char('\n')).size(), 2);
}

TEST_F(HandoutsWithPoint, TheAveragesKeepTheWindowsDecimalSeparator)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    const QString pdf = m_out.filePath(QStringLiteral("Kalvo.pdf"));
    WriteHandoutPdf(pdf, WindowsHandout());
    ExpectHandoutTexts(pdf, QStringLiteral("."));
}

// How many pixels of picture are within tolerance of colour in every channel.
int PixelsNear(const QImage& picture, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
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
    const QString pdf = m_out.filePath(QStringLiteral("Kalvo.pdf"));
    WriteHandoutPdf(pdf, WindowsHandout());
    const QString last = QString::number(PageCount(pdf));
    const QString png = m_out.filePath(QStringLiteral("page"));
    Poppler(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", "-f", last, "-l", last, pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // A4 at 100 dpi.
    EXPECT_NEAR(page.width(), 827, 1);
    EXPECT_NEAR(page.height(), 1169, 1);

    QColor bars;
    QColor curve;
    for (QAbstractSeries* series : ShownChart()->chart()->series()) {
        if (auto* bar = qobject_cast<QBarSeries*>(series))
            bars = bar->barSets().at(0)->color();
        else if (auto* line = qobject_cast<QLineSeries*>(series))
            curve = line->color();
    }
    ASSERT_TRUE(bars.isValid() && curve.isValid());
    const int area = page.width() * page.height();
    EXPECT_GT(PixelsNear(page, bars, 12), area / 200) << bars.name().toStdString();
    EXPECT_GT(PixelsNear(page, curve, 12), 100) << curve.name().toStdString();
    EXPECT_LT(PixelsNear(page, Qt::white, 8), area * 97 / 100) << "the page is nearly blank";
}

TEST_F(Handouts, PrintingToAPdfFileGivesTheSamePages)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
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
    EXPECT_EQ(Pages(printed), Pages(written));
}

// Answers the print dialog when it comes up: look sees it, then it is
// accepted or cancelled.
void AnswerPrintDialog(bool accept, bool& seen, std::function<void(QPrintDialog&)> look = {})
{
    QTimer::singleShot(50, qApp, [accept, &seen, look] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerPrintDialog(accept, seen, look);
            return;
        }
        seen = true;
        if (look)
            look(*dialog);
        accept ? dialog->accept() : dialog->reject();
    });
}

TEST_F(Handouts, ThePrintDialogPrintsTheHandoutOrNothingWhenCancelled)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    const QString printed = m_out.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);

    bool seen = false;
    AnswerPrintDialog(false, seen);
    EXPECT_EQ(PrintHandout(printer, TheChart(), WindowsHandout()), PrintOutcome::Cancelled);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(QFile::exists(printed));

    seen = false;
    AnswerPrintDialog(true, seen);
    EXPECT_EQ(PrintHandout(printer, TheChart(), WindowsHandout()), PrintOutcome::Printed);
    EXPECT_TRUE(seen);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    ExpectHandoutTexts(printed, QStringLiteral(","));
}

TEST_F(Handouts, AFailedWriteThrowsItsCauseAndLeavesTheFileAsItWas)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    const Handout handout = WindowsHandout();
    try {
        WriteHandoutPdf(m_out.filePath(QStringLiteral("nincs/Kalvo.pdf")), handout);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const FileWriteError& error) {
        EXPECT_STREQ(error.what(), "Path not found");
    }
    // The working folder's file, as the chart's save tests keep theirs.
    WriteFile(QStringLiteral("Kalvo.pdf"), "old handout");
    MakeReadOnly(QStringLiteral("Kalvo.pdf"));
    EXPECT_THROW(WriteHandoutPdf(QStringLiteral("Kalvo.pdf"), handout), FileWriteError);
    EXPECT_EQ(FileText(QStringLiteral("Kalvo.pdf")), "old handout");
    MakeWritable(QStringLiteral("Kalvo.pdf"));
}

TEST_F(Handouts, APrinterThatCannotBePaintedOnIsAFailedPrint)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_out.filePath(QStringLiteral("nincs/printed.pdf")));
    bool seen = false;
    AnswerPrintDialog(true, seen);
    EXPECT_EQ(PrintHandout(printer, TheChart(), WindowsHandout()), PrintOutcome::Failed);
    EXPECT_TRUE(seen);
}

TEST_F(Handouts, PdfOffersKalvoPdfInTheWorkingFolderAndWritesTheHandout)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    std::optional<QString> offered;
    bool native = true;
    QString folderShown;
    SaveDialogAnswerer dialog("lap", [&](QFileDialog& d) {
        offered = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        native = !d.testOption(QFileDialog::DontUseNativeDialog);
        folderShown = d.directory().absolutePath();
    });
    AskAndWriteHandoutPdf(TheChart(), WindowsHandout());
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(offered, "Kalvo.pdf");
    EXPECT_FALSE(native);
    EXPECT_EQ(folderShown, QDir(folder.path()).canonicalPath());
    EXPECT_TRUE(boxes.seen.empty());
    // A name without an extension gets ".pdf"; nothing else is left beside it.
    EXPECT_EQ(NamesInWorkingFolder().count("lap.pdf"), 1u);
    EXPECT_EQ(NamesInWorkingFolder().count("lap"), 0u);
    ExpectHandoutTexts(QStringLiteral("lap.pdf"), QStringLiteral(","));
}

TEST_F(Handouts, PdfOverAReadOnlyFileAsksThenTellsTheChartsSaveFailure)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    WriteFile(QStringLiteral("Kalvo.pdf"), "old handout");
    MakeReadOnly(QStringLiteral("Kalvo.pdf"));
    boxes.answer = QMessageBox::Yes;
    SaveDialogAnswerer dialog("Kalvo.pdf");
    AskAndWriteHandoutPdf(TheChart(), WindowsHandout());
    ASSERT_TRUE(dialog.answered);

    ASSERT_EQ(boxes.seen.size(), 2u) << "the question to replace, then the failure";
    const SeenErrorBox& failure = boxes.seen.back();
    EXPECT_EQ(failure.title, TheChart()->windowTitle());
    EXPECT_EQ(failure.icon, QMessageBox::Warning);
    const std::string expected = SaveFailureText(
        QDir::toNativeSeparators(QDir(folder.path()).filePath("Kalvo.pdf")).toStdString(), "Access denied");
    const std::string canonical =
        SaveFailureText(QDir(QDir(folder.path()).canonicalPath()).filePath("Kalvo.pdf").toStdString(), "Access denied");
    EXPECT_TRUE(failure.text.toStdString() == expected || failure.text.toStdString() == canonical)
        << failure.text.toStdString();
    EXPECT_EQ(FileText(QStringLiteral("Kalvo.pdf")), "old handout");
    MakeWritable(QStringLiteral("Kalvo.pdf"));
}

TEST_F(Handouts, CancellingThePrintDialogPrintsNothingAndSaysNothing)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    const std::set<std::string> before = NamesInWorkingFolder();
    bool seen = false;
    AnswerPrintDialog(false, seen);
    QPrinter printer;
    AskAndPrintHandout(TheChart(), WindowsHandout(), printer);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(NamesInWorkingFolder(), before);
}

TEST_F(Handouts, AFailedPrintIsToldOverTheWindowWithItsOutputFile)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString missing = m_out.filePath(QStringLiteral("nincs/printed.pdf"));
    printer.setOutputFileName(missing);
    bool seen = false;
    AnswerPrintDialog(true, seen);
    AskAndPrintHandout(TheChart(), WindowsHandout(), printer);
    EXPECT_TRUE(seen);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, TheChart()->windowTitle());
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.seen[0].text,
              QStringLiteral("A nyomtatás nem sikerült (%1).").arg(QDir::toNativeSeparators(missing)));
}

TEST_F(Handouts, ThePrintJobIsCalledKalvo)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    bool seen = false;
    AnswerPrintDialog(false, seen);
    EXPECT_EQ(PrintHandout(printer, TheChart(), WindowsHandout()), PrintOutcome::Cancelled);
    EXPECT_TRUE(seen);
    EXPECT_EQ(printer.docName(), "Kalvo");
}

TEST_F(Handouts, ThePdfButtonWritesTheHandoutOfTheViewShown)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(TheChart()->rbAllOrders, Qt::LeftButton);
    std::optional<QString> offered;
    SaveDialogAnswerer dialog("Kalvo.pdf", [&](QFileDialog& d) {
        offered = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    });
    QTest::mouseClick(TheChart()->btPdf, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(offered, "Kalvo.pdf");
    EXPECT_TRUE(boxes.seen.empty());
    const QString all = Pages(QStringLiteral("Kalvo.pdf")).join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("Standardizált inverziószám, (k - μ)/σ"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Inverziók száma (k)")));
}

TEST_F(Handouts, ThePrintButtonPrintsThroughTheDialogAndKeepsItsChoices)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    // The dialog's own choice of printing to a file, as the user makes it.
    const QString printed = m_out.filePath(QStringLiteral("printed.pdf"));
    bool seen = false;
    AnswerPrintDialog(true, seen, [&](QPrintDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        name->setText(printed);
    });
    QTest::mouseClick(TheChart()->btPrint, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(boxes.seen.empty());
    ExpectHandoutTexts(printed, QStringLiteral(","));

    // The next print offers the same file.
    QString offered;
    seen = false;
    AnswerPrintDialog(false, seen,
                      [&](QPrintDialog& d) { offered = d.findChild<QLineEdit*>(QStringLiteral("filename"))->text(); });
    QTest::mouseClick(TheChart()->btPrint, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(offered, printed);
}

TEST_F(Handouts, TheButtonsStandBesideSaveWithTheirAccelerators)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    ChartWindow& chart = *TheChart();
    EXPECT_EQ(chart.btPdf->text(), QStringLiteral("&PDF…"));
    EXPECT_EQ(chart.btPrint->text(), QStringLiteral("&Nyomtatás…"));
    EXPECT_EQ(chart.btPdf->accessibleName(), QStringLiteral("PDF…"));
    EXPECT_EQ(chart.btPrint->accessibleName(), QStringLiteral("Nyomtatás…"));
    EXPECT_EQ(chart.btSave->nextInFocusChain(), chart.btPdf);
    EXPECT_EQ(chart.btPdf->nextInFocusChain(), chart.btPrint);
    ExpectButtonCaptionsFit({chart.btSave, chart.btPdf, chart.btPrint});
    EXPECT_LT(chart.minimumSize().width(), 640);

    // Alt+P opens the PDF's dialog, as a click does.
    SaveDialogAnswerer dialog("Kalvo.pdf");
    QTest::keyClick(&chart, Qt::Key_P, Qt::AltModifier);
    // A button's shortcut clicks it a moment later (animateClick).
    ASSERT_TRUE(WaitUntil([&] { return dialog.answered; }));
    EXPECT_TRUE(FileExists(QStringLiteral("Kalvo.pdf")));
}

} // namespace
