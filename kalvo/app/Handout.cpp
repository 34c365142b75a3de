/*
 * Draws two text tables and a chart view as numbered pages, the same way into a PDF or onto a
 * printer. A Handout gathers the texts, the chart and the date; WriteHandoutPdf and PrintHandout
 * set the page layout and pass it to DrawHandout. There a PageDrawer measures each block in the
 * device's units, lets LayOutHandout split the blocks into parts, and draws these page by page.
 * The page layout must be set before DrawHandout, because the measuring reads the device's width
 * and height once, at the start. Failure travels up as a page count of 0, which the callers turn
 * into an exception or an outcome, and the two Ask functions into a message.
 */
#include "Handout.h"

#include "ChartPicture.h"
#include "FileReplace.h"
#include "HandoutLayout.h"
#include "KalvoFonts.h"
#include "PictureFile.h"
#include "StringGrid.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Sizes before fitting: a table's cell font is this times the scale FitColumns returns, while
// headings and footers keep theirs.
constexpr double CellPoints = 9;
constexpr double HeadingPoints = 13;
constexpr double FooterPoints = 8;
// The fixed cells' button-face grey, as the grids show it on a light palette.
const QColor FixedCellColour(0xf0, 0xf0, 0xf0);

// Sizes are in points, so the same font gets its right height on any device, provided its metrics
// are taken with that device.
QFont HandoutFont(double points, bool bold = false)
{
    QFont font = KalvoUiFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A table's columns, the font its texts are drawn in and its rows' height.
struct TableMetrics {
    ColumnFit fit;
    double padding = 0;
    QFont font;
    double rowHeight = 0;
};

TableMetrics MeasureTable(const HandoutTable& table, QPaintDevice& device, double width)
{
    // The metrics need the device: without it they would be in the screen's resolution and the
    // widths would not match what is painted.
    const QFontMetricsF natural(HandoutFont(CellPoints), &device);
    std::vector<std::vector<double>> widths;
    for (const QStringList& row : table.rows) {
        std::vector<double>& cells = widths.emplace_back();
        for (const QString& text : row)
            cells.push_back(natural.horizontalAdvance(text));
    }
    TableMetrics metrics;
    const double padding = natural.height() * 0.3;
    metrics.fit = FitColumns(widths, padding, width);
    metrics.padding = padding * metrics.fit.scale;
    metrics.font = HandoutFont(CellPoints * metrics.fit.scale);
    metrics.rowHeight = QFontMetricsF(metrics.font, &device).height() * 1.4;
    return metrics;
}

// Draws one handout's pages on one painter: the blocks in their parts, page
// by page, and each page's footer. Where the pages break is the core's
// (LayOutHandout), from the heights measured here.
class PageDrawer {
public:
    // Holds references to all three arguments, so they must outlive the drawer.
    PageDrawer(QPagedPaintDevice& device, QPainter& painter, const Handout& handout);
    int Draw();

private:
    void DrawPart(const HandoutPart& part);
    void DrawHeading(const QString& text, double top);
    void DrawRow(const QStringList& row, const TableMetrics& metrics, double top, bool header);
    void DrawFooter(int page, int pages);

    // m_tables, m_metrics and m_blocks run in parallel: a part's block number indexes all three,
    // so each block must add one entry to each.
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    const Handout& m_handout;
    double m_width = 0;
    double m_footerTop = 0;
    double m_headingHeight = 0;
    std::vector<const HandoutTable*> m_tables; // per block; null for the chart
    std::vector<TableMetrics> m_metrics;
    std::vector<HandoutBlock> m_blocks;
};

PageDrawer::PageDrawer(QPagedPaintDevice& device, QPainter& painter, const Handout& handout)
    : m_device(device), m_painter(painter), m_handout(handout), m_width(device.width())
{
    m_headingHeight = QFontMetricsF(HandoutFont(HeadingPoints, true), &device).height() * 1.8;
    // Keeps two footer lines' height free at the bottom; the text sits on the lower edge, which
    // leaves a gap above it.
    m_footerTop = device.height() - QFontMetricsF(HandoutFont(FooterPoints), &device).height() * 2;
    for (const HandoutTable* table : {&handout.mainTable, &handout.distributionTable}) {
        if (table->rows.size() < 2)
            continue;
        const TableMetrics metrics = MeasureTable(*table, device, m_width);
        m_tables.push_back(table);
        m_metrics.push_back(metrics);
        // The row count leaves out the header row, whose height is given separately: a table of 11
        // rows counts 10. The last value is the picture's height, 0 for a table.
        m_blocks.push_back(
            {m_headingHeight, metrics.rowHeight, metrics.rowHeight, static_cast<int>(table->rows.size()) - 1, 0});
    }
    // A view without width or height is left out, which also keeps the divisions here and in
    // DrawPart from dividing by zero.
    if (handout.chart && handout.chart->width() > 0 && handout.chart->height() > 0) {
        // The cast keeps the fraction: a view of 800 by 400 gives 0.5, where whole-number division
        // would give 0. On a page 1000 wide the picture is then 500 high.
        const double aspect = static_cast<double>(handout.chart->height()) / handout.chart->width();
        m_tables.push_back(nullptr);
        // An empty entry, so that the metrics stay in step with the blocks.
        m_metrics.emplace_back();
        m_blocks.push_back({m_headingHeight, 0, 0, 0, m_width * aspect});
    }
}

int PageDrawer::Draw()
{
    // The page's height is given as the footer's top, not the device's full height.
    const std::vector<HandoutPart> parts = LayOutHandout(m_blocks, m_footerTop, m_headingHeight * 0.5);
    const int pages = HandoutPageCount(parts);
    // Runs on across the pages, so the parts must come in page order; one out of order would stop
    // the drawing of those after it.
    std::size_t next = 0;
    // Starting the painter has already opened the first page, so a new one is asked for from the
    // second on.
    for (int page = 0; page < pages; ++page) {
        // A page the device refuses fails the whole handout: a part of it is no handout.
        if (page > 0 && !m_device.newPage())
            return 0;
        for (; next < parts.size() && parts[next].page == page; ++next)
            DrawPart(parts[next]);
        DrawFooter(page, pages);
    }
    return pages;
}

void PageDrawer::DrawPart(const HandoutPart& part)
{
    const auto block = static_cast<std::size_t>(part.block);
    const HandoutTable* table = m_tables[block];
    double top = part.top;
    if (part.heading) {
        DrawHeading(table ? table->heading : m_handout.chartHeading, top);
        top += m_headingHeight;
    }
    if (!table) {
        QGraphicsView* chart = m_handout.chart;
        // The width follows from the height the layout gave the picture: at 300 high, a view of
        // 800 by 400 becomes 600 wide and starts at 200 on a page 1000 wide.
        const double width = part.pictureHeight * chart->width() / chart->height();
        const QRectF target((m_width - width) / 2, top, width, part.pictureHeight);
        if (m_handout.chartLook)
            m_handout.chartLook(true);
        // The target's shape comes from the view's size but the source is its viewport; should the
        // two differ in proportion, the chart is fitted in undistorted.
        chart->render(&m_painter, target, chart->viewport()->rect(), Qt::KeepAspectRatio);
        if (m_handout.chartLook)
            m_handout.chartLook(false);
        return;
    }
    const TableMetrics& metrics = m_metrics[block];
    DrawRow(table->rows.front(), metrics, top, true);
    // Body rows are counted from 0 without the header, hence the + 1: firstRow 20 with rowCount 5
    // draws rows[21] to rows[25]. The top moves down before each row, because the header row takes
    // the first place.
    for (int row = part.firstRow; row < part.firstRow + part.rowCount; ++row) {
        top += metrics.rowHeight;
        DrawRow(table->rows[row + 1], metrics, top, false);
    }
}

void PageDrawer::DrawHeading(const QString& text, double top)
{
    m_painter.setFont(HandoutFont(HeadingPoints, true));
    m_painter.setPen(Qt::black);
    m_painter.drawText(QRectF(0, top, m_width, m_headingHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Goes by the fitted columns, not by the row's own length, so a row with fewer texts still gets
// its full line of boxes, the last ones empty.
void PageDrawer::DrawRow(const QStringList& row, const TableMetrics& metrics, double top, bool header)
{
    m_painter.setFont(metrics.font);
    // Grid lines of half a point.
    m_painter.setPen(QPen(Qt::black, m_device.logicalDpiY() / 144.0));
    double left = 0;
    for (std::size_t col = 0; col < metrics.fit.widths.size(); ++col) {
        const QRectF cell(left, top, metrics.fit.widths[col], metrics.rowHeight);
        // The header row and the first column are the grids' fixed cells.
        m_painter.setBrush(header || col == 0 ? QBrush(FixedCellColour) : QBrush(Qt::white));
        m_painter.drawRect(cell);
        const auto index = static_cast<qsizetype>(col);
        if (index < row.size())
            m_painter.drawText(cell.adjusted(metrics.padding, 0, -metrics.padding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                               row[index]);
        left += metrics.fit.widths[col];
    }
}

void PageDrawer::DrawFooter(int page, int pages)
{
    m_painter.setFont(HandoutFont(FooterPoints));
    m_painter.setPen(Qt::black);
    // The three texts share this one rectangle and are set apart by their alignment alone.
    const QRectF footer(0, m_footerTop, m_width, m_device.height() - m_footerTop);
    const int flags = Qt::AlignBottom | Qt::TextSingleLine;
    m_painter.drawText(footer, flags | Qt::AlignLeft, QStringLiteral("Kalvo"));
    m_painter.drawText(footer, flags | Qt::AlignHCenter, m_handout.date.toString(QStringLiteral("yyyy. MM. dd.")));
    // Pages are counted from 0 inside: page 0 of 3 reads "1/3. oldal".
    m_painter.drawText(footer, flags | Qt::AlignRight, QStringLiteral("%1/%2. oldal").arg(page + 1).arg(pages));
}

} // namespace

// Copies the texts, so the rows no longer depend on the grid. Cell takes the column first.
QList<QStringList> GridRows(const StringGrid& grid)
{
    QList<QStringList> rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        QStringList& cells = rows.emplace_back();
        for (int col = 0; col < grid.ColCount(); ++col)
            cells << grid.Cell(col, row);
    }
    return rows;
}

HandoutTables KalvoHandoutTables(const StringGrid& mainGrid, const StringGrid& distributionGrid)
{
    return {{QStringLiteral("Permutációk inverziószám-vizsgálata"), GridRows(mainGrid)},
            {QStringLiteral("Eloszlások"), GridRows(distributionGrid)}};
}

// The chart is kept as a bare pointer, so the view must live until the handout is drawn. chartLook
// stays unset; a caller that wants another look on paper sets it afterwards.
Handout KalvoHandout(const HandoutTables& tables, QGraphicsView* chart)
{
    Handout handout;
    handout.mainTable = tables.mainTable;
    handout.distributionTable = tables.distributionTable;
    handout.chartHeading = QStringLiteral("Eloszlások grafikonja");
    handout.chart = chart;
    handout.date = QDate::currentDate();
    return handout;
}

void SetHandoutPage(QPagedPaintDevice& device)
{
    // Leaves 180 by 267 mm of the sheet's 210 by 297 for drawing.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
}

int DrawHandout(QPagedPaintDevice& device, const Handout& handout)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawer is built after the painter has begun and is gone before the painter ends.
    const int pages = PageDrawer(device, painter, handout).Draw();
    // The pages count only if the painter also ends properly; otherwise the result is 0, as for a
    // refused page.
    return painter.end() ? pages : 0;
}

void WriteHandoutPdf(const QString& fileName, const Handout& handout)
{
    // The whole PDF is built in memory first, so a failed drawing throws before the file on disk
    // is touched.
    QByteArray bytes;
    {
        // The inner block ends the writer, then the buffer, before the bytes are read.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Kalvo"));
        pdf.setCreator(QStringLiteral("Kalvo"));
        SetHandoutPage(pdf);
        if (DrawHandout(pdf, handout) == 0)
            throw FileWriteError(HandoutDrawingFailed);
    }
    const std::string name = QFile::encodeName(fileName).toStdString();
    const FileReplacement file{std::filesystem::path(name), bytes.toStdString()};
    ReplaceFiles({&file, 1});
}

PrintOutcome PrintHandout(QPrinter& printer, QWidget* parent, const Handout& handout)
{
    // Done before the dialog, so that a paper chosen there is not overwritten; the drawing
    // measures the printer after the dialog closes.
    SetHandoutPage(printer);
    // The print job's name; on X also the name the dialog offers for a print to a file.
    printer.setDocName(QStringLiteral("Kalvo"));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlNyomtatas"));
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    return DrawHandout(printer, handout) > 0 ? PrintOutcome::Printed : PrintOutcome::Failed;
}

void AskAndWriteHandoutPdf(QWidget* window, const Handout& handout)
{
    // The chart's own save dialog: Qt's texts, the same question before a
    // file is replaced.
    PictureSaveDialog dialog(window, QStringLiteral("PDF mentése"), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("dlPdf"));
    dialog.setNameFilter(QStringLiteral("PDF-dokumentum (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QStringLiteral("Kalvo.pdf"));
    // The check for an empty list must come before constFirst, which needs an element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    // Only a FileWriteError becomes a message; any other exception passes on to the caller.
    try {
        WriteHandoutPdf(fileName, handout);
    } catch (const FileWriteError& error) {
        const std::string shownName = QDir::toNativeSeparators(fileName).toStdString();
        QMessageBox::warning(window, window->windowTitle(),
                             QString::fromStdString(HandoutSaveFailureText(shownName, error.what())));
    }
}

void AskAndPrintHandout(QWidget* window, const Handout& handout, QPrinter& printer)
{
    // A cancelled dialog ends here silently, like a successful print.
    if (PrintHandout(printer, window, handout) == PrintOutcome::Failed) {
        // An output file name is set when printing to a file; otherwise the printer's name tells
        // where it failed.
        const QString where = printer.outputFileName().isEmpty() ? printer.printerName()
                                                                 : QDir::toNativeSeparators(printer.outputFileName());
        QMessageBox::warning(window, window->windowTitle(),
                             QStringLiteral("A nyomtatás nem sikerült (%1).").arg(where));
    }
}
