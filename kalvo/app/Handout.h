#pragma once
// Kalvo's handout: the main table, the distribution table and the chart on
// pages, drawn by one function onto any paged device (a PDF, a printer), with
// Hungarian headings and the date and "Kalvo" in every page's footer. Where
// the pages break comes from the core (HandoutLayout.h).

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

// A table's heading and its rows of cell texts; rows[0] is the header row,
// drawn again on every page the table runs onto. Without a row under the
// header row the table is left out.
struct HandoutTable {
    QString heading;
    QList<QStringList> rows;
};

// What a handout shows, in this order; a null chart leaves the chart out. The
// chart is drawn as its view shows it now, its texts as text; chartLook, when
// set, is called with true just before the chart is drawn on a page and with
// false just after, to give it its look for paper and then the screen's back.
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

// Draws handout's pages on device's pages as they are set, the first on the
// page the device is at; returns how many pages were drawn, 0 when the device
// cannot be painted on or refuses a page.
int DrawHandout(QPagedPaintDevice& device, const Handout& handout);

// Writes handout as one A4 PDF to fileName, which is replaced only when the
// whole PDF is written (ReplaceFiles); throws FileWriteError with the short
// cause when it cannot be written.
void WriteHandoutPdf(const QString& fileName, const Handout& handout);

// How a print request ended.
enum class PrintOutcome { Printed, Cancelled, Failed };

// Sets printer's pages to A4 (SetHandoutPage) and its job's name to "Kalvo",
// shows Qt's print dialog over parent and prints handout on the printer chosen
// there: Cancelled when the dialog is, Failed when the printer could not be
// painted on.
PrintOutcome PrintHandout(QPrinter& printer, QWidget* parent, const Handout& handout);

// "PDF…" of window: Qt's save dialog in the working folder offering
// "Kalvo.pdf" (asking before it replaces a file), then WriteHandoutPdf; a
// failure is told in the chart's save failure message over window.
void AskAndWriteHandoutPdf(QWidget* window, const Handout& handout);

// "Nyomtatás…" of window: PrintHandout on printer (which keeps the choices
// made in the dialog for the next print); a failed print is told in a message
// over window naming the printer or the output file.
void AskAndPrintHandout(QWidget* window, const Handout& handout, QPrinter& printer);
