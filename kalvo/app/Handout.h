#pragma once
// Kalvo's handout (docs/kalvo.md): its two tables and the chart, drawn by one function onto any paged device.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QGraphicsView;
class QPagedPaintDevice;
class QPrinter;
class QWidget;
class StringGrid;

// A table's heading and its rows of cell texts; rows[0] is the header row, drawn again on every page the table runs
// onto, and without a row under it the table is left out.
struct HandoutTable {
    QString heading;
    QList<QStringList> rows;
};

// What a handout shows, in this order; a null chart is left out, else drawn as its view shows it now, texts as text.
// chartLook, if set, gets true just before the chart is drawn on a page and false just after (paper's look, then back).
struct Handout {
    HandoutTable mainTable;
    HandoutTable distributionTable;
    QString chartHeading;
    QGraphicsView* chart = nullptr;
    QDate date;
    std::function<void(bool onPaper)> chartLook;
};

// The handout's two tables.
struct HandoutTables {
    HandoutTable mainTable;
    HandoutTable distributionTable;
};

// Every cell's text of grid, row by row from row 0, as the grid shows it.
QList<QStringList> GridRows(const StringGrid& grid);

// The main window's grid and the distribution window's, under their Hungarian headings.
HandoutTables KalvoHandoutTables(const StringGrid& mainGrid, const StringGrid& distributionGrid);

// The handout of tables and the chart view on screen, under its heading, dated today.
Handout KalvoHandout(const HandoutTables& tables, QGraphicsView* chart);

// Makes device's pages A4 portrait with margins of 15 mm.
void SetHandoutPage(QPagedPaintDevice& device);

// Draws handout's pages on device's pages as they are set, the first on the page the device is at; returns how many
// pages were drawn, 0 when the device cannot be painted on or refuses a page.
int DrawHandout(QPagedPaintDevice& device, const Handout& handout);

// Writes handout as one A4 PDF to fileName, which is replaced only when the whole PDF is written (ReplaceFiles); throws
// FileWriteError with the short cause when it cannot be written.
void WriteHandoutPdf(const QString& fileName, const Handout& handout);

// How a print request ended.
enum class PrintOutcome { Printed, Cancelled, Failed };

// Sets printer to A4 (SetHandoutPage) and its job's name to "Kalvo", prints handout on the printer chosen in Qt's print
// dialog over parent: Cancelled when the dialog is, Failed when the printer could not be painted on.
PrintOutcome PrintHandout(QPrinter& printer, QWidget* parent, const Handout& handout);

// "PDF…" of window: Qt's save dialog in the working folder offering "Kalvo.pdf" (asking before it replaces a file),
// then WriteHandoutPdf; a failure is told in the chart's save failure message over window.
void AskAndWriteHandoutPdf(QWidget* window, const Handout& handout);

// "Nyomtatás…" of window: PrintHandout on printer (which keeps the dialog's choices for the next print); a failed print
// is told in a message over window naming the printer or the output file.
void AskAndPrintHandout(QWidget* window, const Handout& handout, QPrinter& printer);
