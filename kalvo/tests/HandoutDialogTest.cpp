// The handout's dialogs and the chart window's buttons: the save dialog in
// the working folder with "Kalvo.pdf", the question before a file is replaced
// and the failure's message, Qt's print dialog printed through, cancelled and
// failing, and the buttons clicked and reached by their accelerators.
#include "HandoutReading.h"

#include "FileReplace.h"
#include "Handout.h"
#include "PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

#include <optional>
#include <set>
#include <string>

namespace {

using namespace handout_test;

TEST_F(Handouts, ThePrintDialogPrintsTheHandoutOrNothingWhenCancelled)
{
    ShowAllOrders();
    // A fatal assertion inside a helper returns from the helper alone, so the test has to stop
    // here itself before it uses the chart.
    ASSERT_FALSE(HasFatalFailure());
    const QString printed = m_out.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);

    bool seen = false;
    // The answer is arranged before the call, because PrintHandout returns only after its dialog
    // has been closed. The first argument chooses between accepting and cancelling, and seen tells
    // afterwards that a dialog really came up.
    AnswerPrintDialog(false, seen);
    EXPECT_EQ(PrintHandout(printer, TheChart(), WindowsHandout()), PrintOutcome::Cancelled);
    EXPECT_TRUE(seen);
    // The printer already had its output file name, so a file here would mean that painting began
    // in spite of the cancel.
    EXPECT_FALSE(QFile::exists(printed));

    // Cleared so that the second check can't pass on the first dialog's value. The same printer is
    // used again, which shows that a cancelled run leaves it fit to print.
    seen = false;
    AnswerPrintDialog(true, seen);
    EXPECT_EQ(PrintHandout(printer, TheChart(), WindowsHandout()), PrintOutcome::Printed);
    EXPECT_TRUE(seen);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    ExpectHandoutTexts(printed, QStringLiteral(","));
}

TEST_F(Handouts, APrinterThatCannotBePaintedOnIsAFailedPrint)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder "nincs" isn't created here, so the PDF file can't be opened for writing. The
    // dialog is accepted all the same, which keeps Failed apart from Cancelled.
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
    SeenSaveDialog seen;
    // Types a bare "lap" and lets seen note how the dialog looked before it was answered. It has
    // to exist before the call below, which waits for the dialog.
    SaveDialogAnswerer dialog("lap", seen.Look());
    AskAndWriteHandoutPdf(TheChart(), WindowsHandout());
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(seen.offered, "Kalvo.pdf");
    EXPECT_FALSE(seen.native);
    // Compared by canonical path, since the folder's own path may lead through a symbolic link.
    EXPECT_EQ(seen.folderShown, QDir(folder.path()).canonicalPath());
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
    // Yes to the question whether to replace the file, so that the save goes on and meets the
    // read-only file. With a No the second box, the failure, would not be reached.
    boxes.answer = QMessageBox::Yes;
    SaveDialogAnswerer dialog("Kalvo.pdf");
    AskAndWriteHandoutPdf(TheChart(), WindowsHandout());
    ASSERT_TRUE(dialog.answered);

    ASSERT_EQ(boxes.seen.size(), 2u) << "the question to replace, then the failure";
    const SeenErrorBox& failure = boxes.seen.back();
    EXPECT_EQ(failure.title, TheChart()->windowTitle());
    EXPECT_EQ(failure.icon, QMessageBox::Warning);
    // The message may name the file through the folder's path as given or through its canonical
    // path, so either spelling is accepted below. The reason at its end must be the same in both.
    const std::string expected = HandoutSaveFailureText(
        QDir::toNativeSeparators(QDir(folder.path()).filePath("Kalvo.pdf")).toStdString(), "Access denied");
    const std::string canonical = HandoutSaveFailureText(
        QDir(QDir(folder.path()).canonicalPath()).filePath("Kalvo.pdf").toStdString(), "Access denied");
    EXPECT_TRUE(failure.text.startsWith("A PDF-et nem sikerült menteni ide:\n")) << failure.text.toStdString();
    EXPECT_TRUE(failure.text.toStdString() == expected || failure.text.toStdString() == canonical)
        << failure.text.toStdString();
    // The failed save must leave the standing file's content whole, neither emptied nor partly
    // written.
    EXPECT_EQ(FileText(QStringLiteral("Kalvo.pdf")), "old handout");
    // Undone before the test ends, because Windows refuses to delete a file marked read-only.
    MakeWritable(QStringLiteral("Kalvo.pdf"));
}

TEST_F(Handouts, CancellingThePrintDialogPrintsNothingAndSaysNothing)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    // Taken after the chart is shown, so that a difference at the end can come only from the
    // print.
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
    // Fatal, because the lines below read the first box, which must exist. Unlike the cancelled
    // print, a failed one shows exactly one message.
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
    // Cancelling is enough for this check: the name must be on the printer even when no page is
    // printed.
    EXPECT_EQ(PrintHandout(printer, TheChart(), WindowsHandout()), PrintOutcome::Cancelled);
    EXPECT_TRUE(seen);
    EXPECT_EQ(printer.docName(), "Kalvo");
}

TEST_F(Handouts, ThePdfButtonWritesTheHandoutOfTheViewShown)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    // Switches the view before the button is clicked. The handout must then carry this view's axis
    // title and not "Inverziók száma (k)".
    QTest::mouseClick(TheChart()->rbAllOrders, Qt::LeftButton);
    // Stays empty unless the dialog was looked into, so a dialog that never came differs from one
    // that offered an empty name.
    std::optional<QString> offered;
    SaveDialogAnswerer dialog("Kalvo.pdf", [&](QFileDialog& d) {
        offered = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    });
    QTest::mouseClick(TheChart()->btPdf, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(offered, "Kalvo.pdf");
    EXPECT_TRUE(boxes.seen.empty());
    // The pages are joined into one text, so the title may stand on any page, while the absence
    // checked below holds for all of them.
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
    // The callback works on the open dialog before it is accepted, so the file name set in it is
    // the one printed to.
    AnswerPrintDialog(true, seen, [&](QPrintDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        // Leaves only the callback when the field isn't found, which avoids writing through a null
        // pointer.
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
    // This time the dialog is read and then cancelled. The name can only come from the first
    // print, so the window must keep the printer's settings between two clicks.
    AnswerPrintDialog(false, seen,
                      [&](QPrintDialog& d) { offered = d.findChild<QLineEdit*>(QStringLiteral("filename"))->text(); });
    QTest::mouseClick(TheChart()->btPrint, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(offered, printed);
}

// The next widget after widget in its window's focus chain that Tab stops at.
QWidget* NextTabStop(QWidget* widget)
{
    // The focus chain is a ring, so the walk ends at the latest when it comes back to widget,
    // which is then returned itself. The policy is tested by its Tab bit: a widget of StrongFocus
    // counts, one of ClickFocus is passed over.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

TEST_F(Handouts, TheButtonsStandUnderSaveWithTheirAccelerators)
{
    ShowAllOrders();
    ASSERT_FALSE(HasFatalFailure());
    ChartWindow& chart = *TheChart();
    // The ampersand marks the accelerator letter, P here and N for printing. The accessible names
    // checked below must come without it.
    EXPECT_EQ(chart.btPdf->text(), QStringLiteral("&PDF…"));
    EXPECT_EQ(chart.btPrint->text(), QStringLiteral("&Nyomtatás…"));
    EXPECT_EQ(chart.btPdf->accessibleName(), QStringLiteral("PDF…"));
    EXPECT_EQ(chart.btPrint->accessibleName(), QStringLiteral("Nyomtatás…"));
    // Tab order is checked as a chain: from rbConvergence to the PDF button, and from there to
    // printing, with no other stop between them.
    EXPECT_EQ(NextTabStop(chart.rbConvergence), chart.btPdf);
    EXPECT_EQ(NextTabStop(chart.btPdf), chart.btPrint);
    ExpectButtonCaptionsFit({chart.btSave, chart.btPdf, chart.btPrint});
    // The bound is strict: a minimum width of 639 passes and 640 fails, whatever room the captions
    // need.
    EXPECT_LT(chart.minimumSize().width(), 640);

    // Alt+P opens the PDF's dialog, as a click does.
    SaveDialogAnswerer dialog("Kalvo.pdf");
    // The key goes to the window and not to the button, so it is the accelerator that opens the
    // dialog and not the button's focus.
    QTest::keyClick(&chart, Qt::Key_P, Qt::AltModifier);
    // A button's shortcut clicks it a moment later (animateClick).
    ASSERT_TRUE(WaitUntil([&] { return dialog.answered; }));
    EXPECT_TRUE(FileExists(QStringLiteral("Kalvo.pdf")));
}

} // namespace
