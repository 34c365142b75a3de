#include "StringGrid.h"

#include "GridText.h"
#include "StringGridAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr int TextMargin = StringGrid::TextMargin;

QColor gridLineColour(const QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    return QColor::fromRgba(
        static_cast<QRgb>(widget->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
}

// One fixed cell: button face, the grid's lines on its right and bottom
// edges, its text left-aligned and centred vertically.
void paintFixedCell(QPainter& painter, const QWidget& widget, const QRect& rect, const QString& text)
{
    painter.save();
    painter.fillRect(rect, widget.palette().color(QPalette::Button));
    painter.setPen(gridLineColour(&widget));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(widget.palette().color(QPalette::ButtonText));
    painter.drawText(rect.adjusted(TextMargin, 0, -TextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

// The fixed row (horizontal) or the fixed column (vertical): Qt's header,
// its sections drawn as the grid's fixed cells with the header items' texts.
class FixedCellStrip final : public QHeaderView {
public:
    FixedCellStrip(Qt::Orientation orientation, StringGrid* grid) : QHeaderView(orientation, grid), m_grid(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Interactive);
        setMinimumSectionSize(4);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The grid's own reading: a section without a header item is empty,
        // where Qt's header data would number it.
        const QString text =
            orientation() == Qt::Horizontal ? m_grid->Cell(logicalIndex + 1, 0) : m_grid->Cell(0, logicalIndex + 1);
        paintFixedCell(*painter, *this, rect, text);
    }

private:
    const StringGrid* m_grid;
};

// The other cells: the style's item background, selection and focus, and the
// text with the grid's own margins, as the fixed cells have them. The style's
// margins are wider and would cut a six-digit count in a 40-pixel column.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        const QRect textRect = cell.rect.adjusted(TextMargin, 0, -TextMargin, 0);
        const bool selected = cell.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(
            cell.palette.color(cell.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive,
                               selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textRect, int(cell.displayAlignment) | Qt::TextSingleLine,
                          cell.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
        painter->restore();
    }
};

// Cell (0, 0), where the two strips meet: the table's corner, in place of
// Qt's corner button, drawn as the other fixed cells.
class FixedCorner final : public QWidget {
public:
    explicit FixedCorner(StringGrid* grid) : QWidget(grid), m_grid(grid) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintFixedCell(painter, *this, rect(), m_grid->Cell(0, 0));
    }

private:
    StringGrid* m_grid;
};

} // namespace

StringGrid::StringGrid(int colCount, int rowCount, QWidget* parent) : QTableWidget(parent)
{
    InstallStringGridAccessibility();
    // The header strips stay in view while the cells scroll, drawn in the button-face colour; the
    // user drags column widths and row heights on them.
    setHorizontalHeader(new FixedCellStrip(Qt::Horizontal, this));
    setVerticalHeader(new FixedCellStrip(Qt::Vertical, this));
    setCornerButtonEnabled(false);
    m_corner = new FixedCorner(this);

    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of walking through its cells.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    SetColCount(colCount);
    SetRowCount(rowCount);
    SetDefaultColWidth(70);
    SetDefaultRowHeight(20);
    SetColWidth(0, 70);
}

// The table holds the data cells alone: grid column c is the table's column
// c - 1 and grid row r its row r - 1, their headers the header items.
void StringGrid::SetColCount(int count)
{
    setColumnCount(std::max(0, count - 1));
}

void StringGrid::SetRowCount(int count)
{
    setRowCount(std::max(0, count - 1));
}

QTableWidgetItem* StringGrid::ItemOf(int col, int row) const
{
    if (row == 0)
        return horizontalHeaderItem(col - 1);
    return col == 0 ? verticalHeaderItem(row - 1) : item(row - 1, col - 1);
}

QString StringGrid::Cell(int col, int row) const
{
    if (col == 0 && row == 0)
        return m_cornerText;
    const QTableWidgetItem* cell = ItemOf(col, row);
    return cell ? cell->text() : QString();
}

void StringGrid::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    if (col == 0 && row == 0) {
        m_cornerText = text;
        m_corner->update();
        return;
    }
    QTableWidgetItem* cell = ItemOf(col, row);
    if (cell) {
        cell->setText(text);
        return;
    }
    cell = new QTableWidgetItem(text);
    if (row == 0) {
        setHorizontalHeaderItem(col - 1, cell);
    } else if (col == 0) {
        setVerticalHeaderItem(row - 1, cell);
    } else {
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row - 1, col - 1, cell);
    }
}

int StringGrid::ColWidth(int col) const
{
    return col == 0 ? m_fixedColWidth : columnWidth(col - 1);
}

void StringGrid::SetColWidth(int col, int width)
{
    if (col == 0) {
        m_fixedColWidth = width;
        verticalHeader()->setFixedWidth(width);
    } else {
        setColumnWidth(col - 1, width);
    }
}

int StringGrid::RowHeight(int row) const
{
    return row == 0 ? m_fixedRowHeight : rowHeight(row - 1);
}

void StringGrid::SetDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
}

void StringGrid::SetDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    m_fixedRowHeight = height;
    horizontalHeader()->setFixedHeight(height);
}

void StringGrid::CopySelection()
{
    // The view's selected cells are data cells, never header cells.
    QModelIndexList cells = selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid())
        cells.append(currentIndex());
    if (cells.isEmpty())
        return;
    // In the grid's numbering from here on.
    std::set<std::pair<int, int>> selected;
    int top = cells.front().row() + 1;
    int bottom = top;
    int left = cells.front().column() + 1;
    int right = left;
    for (const QModelIndex& cell : cells) {
        const int row = cell.row() + 1;
        const int col = cell.column() + 1;
        selected.insert({row, col});
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, col);
        right = std::max(right, col);
    }
    if (m_headersSelected) {
        top = 0;
        left = 0;
    }
    CellRows rows;
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string>& texts = rows.emplace_back();
        for (int col = left; col <= right; ++col) {
            const bool header = row == 0 || col == 0;
            const bool copied = header ? m_headersSelected : selected.contains({row, col});
            texts.push_back(copied ? Cell(col, row).toStdString() : std::string());
        }
    }
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(TabSeparatedText(rows)));
    // Copied headers stand in the table's first row and column.
    data->setHtml(QString::fromStdString(HtmlTable(rows, m_headersSelected)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void StringGrid::selectAll()
{
    QTableWidget::selectAll();
    // After the selection's change, which forgets the header cells.
    m_headersSelected = true;
}

bool StringGrid::event(QEvent* event)
{
    // The two keys are the grid's own while it has the focus, before any
    // shortcut of its window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QTableWidget::event(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    // Qt's own Ctrl+C copies the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
    } else {
        QTableWidget::keyPressEvent(event);
    }
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Másolás"));
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &StringGrid::CopySelection);
    QAction* all = menu.addAction(QStringLiteral("Az összes kijelölése"));
    all->setShortcut(QKeySequence::SelectAll);
    connect(all, &QAction::triggered, this, &StringGrid::selectAll);
    // From the keyboard (the menu key, Shift+F10) the menu opens at the
    // current cell.
    QPoint place = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QRect cell = visualRect(currentIndex());
        place = viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0));
    }
    menu.exec(place);
    event->accept();
}

void StringGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    const QHeaderView* columnStrip = verticalHeader();
    const QHeaderView* rowStrip = horizontalHeader();
    m_corner->setGeometry(columnStrip->x(), rowStrip->y(), columnStrip->width(), rowStrip->height());
    m_corner->raise();
}

void StringGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Any change of the selection ends a select-all's hold on the headers.
    m_headersSelected = false;
    QTableWidget::selectionChanged(selected, deselected);
}
