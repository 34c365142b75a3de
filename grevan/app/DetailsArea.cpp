#include "DetailsArea.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The details show this many of their lines without scrolling; more scroll.
constexpr int LinesShown = 15;

// Where there is room, no details line takes more rows than this: the line
// that says where a bad token is, among them.
constexpr int RowsPerLine = 2;

// The least height of the area, in rows, where the screen leaves too
// little room for all of them.
constexpr int LeastRows = 3;

} // namespace

DetailsArea::DetailsArea(const QString& text, QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("details"));
    setReadOnly(true);
    setPlainText(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

DetailsArea::~DetailsArea() = default;

void DetailsArea::SetText(const QString& text)
{
    m_sample.clear();
    setPlainText(text);
    m_measured.reset();
    m_hint.reset();
    updateGeometry();
    if (isVisible()) {
        // As a resize would: a scroll bar only where not everything shows.
        const bool everything = height() >= WholeHeightAt(width());
        setVerticalScrollBarPolicy(everything ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    }
}

void DetailsArea::SetWidthSample(const QString& sample)
{
    m_sample = sample;
    m_measured.reset();
    m_hint.reset();
    updateGeometry();
}

void DetailsArea::SetWidest(int widest)
{
    if (widest != m_widest)
        m_hint.reset();
    m_widest = widest;
    updateGeometry();
}

void DetailsArea::changeEvent(QEvent* event)
{
    // Other letters or another style: the measured text no longer holds.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_measured.reset();
        m_hint.reset();
    }
    QTextEdit::changeEvent(event);
}

void DetailsArea::resizeEvent(QResizeEvent* event)
{
    // Where everything shows, no scroll bar: one that came up while the area
    // was laid out on the way (narrower, so with more rows) would stay, since
    // the text it narrows would then need it.
    // (The event may be the viewport's; the area's own size is what counts.)
    const bool everything = height() >= WholeHeightAt(width());
    setVerticalScrollBarPolicy(everything ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    QTextEdit::resizeEvent(event);
}

// The text laid out as the area lays it out, the document `width` wide (its
// margins included).
const QTextDocument& DetailsArea::LaidOut(int width) const
{
    if (!m_measured) {
        m_measured = std::make_unique<QTextDocument>();
        // Laid out for the area's own pixels: under a scale that is not
        // whole, its letters measure otherwise than the screen's.
        m_measured->documentLayout()->setPaintDevice(viewport());
        m_measured->setDefaultFont(document()->defaultFont());
        m_measured->setDefaultTextOption(document()->defaultTextOption());
        m_measured->setDocumentMargin(document()->documentMargin());
        m_measured->setPlainText(toPlainText());
    }
    if (m_measured->textWidth() != width)
        m_measured->setTextWidth(width);
    m_measured->size(); // lays out every block
    return *m_measured;
}

// What the frame and, where the text scrolls, the scroll bar take from the
// area's width; under a scale that is not whole a little more, since the
// window system may give the box a device pixel less than it asks for.
int DetailsArea::Chrome() const
{
    // A sample stands for lines to come: more than it.
    const int toCome = m_sample.isEmpty() ? 0 : LinesShown;
    const bool scrolls = document()->blockCount() + toCome > LinesShown;
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    const qreal scale = devicePixelRatioF();
    const int slack = scale == std::floor(scale) ? 0 : 2;
    return 2 * frameWidth() + scrollBar + slack;
}

bool DetailsArea::FitsIn(int width) const
{
    const QTextDocument& laidOut = LaidOut(width - Chrome());
    for (QTextBlock block = laidOut.begin(); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() > RowsPerLine)
            return false;
    }
    return true;
}

// The height that shows the first LinesShown lines whole at that width.
int DetailsArea::HeightAt(int width) const
{
    const QTextDocument& laidOut = LaidOut(width - Chrome());
    qreal height = laidOut.size().height();
    if (laidOut.blockCount() > LinesShown) {
        const QTextBlock last = laidOut.findBlockByNumber(LinesShown - 1);
        height = laidOut.documentLayout()->blockBoundingRect(last).bottom() + laidOut.documentMargin();
    }
    return static_cast<int>(std::ceil(height)) + 2 * frameWidth();
}

// The height that shows every line whole at that width.
int DetailsArea::WholeHeightAt(int width) const
{
    return static_cast<int>(std::ceil(LaidOut(width - Chrome()).size().height())) + 2 * frameWidth();
}

// The narrowest width, up to the widest, at which the sample line takes no
// more than RowsPerLine rows, laid out on its own as the area's text is:
// from half its length on one row upward, which a break saves at most a
// word from, a few layouts at most.
int DetailsArea::SampleWidth() const
{
    if (m_sample.isEmpty())
        return 0;
    QTextLayout layout(m_sample, document()->defaultFont(), viewport());
    layout.setTextOption(document()->defaultTextOption());
    const qreal inner = 2 * document()->documentMargin() + Chrome();
    auto rows = [&](qreal lineWidth) {
        int count = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            ++count;
        }
        layout.endLayout();
        return count;
    };
    rows(1 << 20);
    const qreal oneRow = layout.lineAt(0).naturalTextWidth();
    const int step = QFontMetrics(document()->defaultFont()).averageCharWidth() * 2;
    int width = static_cast<int>(std::ceil(oneRow / RowsPerLine + inner));
    while (width < m_widest && rows(width - inner) > RowsPerLine)
        width += step;
    return std::min(width, m_widest);
}

QSize DetailsArea::sizeHint() const
{
    if (m_hint)
        return *m_hint;
    // The longest line on one row bounds the search: half of it (a break
    // saves at most a space) cannot be beaten, the whole of it always fits.
    const QTextDocument& oneRow = LaidOut(1 << 20);
    qreal longest = 0;
    for (QTextBlock block = oneRow.begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.layout()->lineAt(0).naturalTextWidth());
    const int margins = static_cast<int>(std::ceil(2 * oneRow.documentMargin())) + Chrome();
    int low = std::min(static_cast<int>(longest / RowsPerLine) + margins - 1, m_widest); // does not fit
    int high = std::min(static_cast<int>(std::ceil(longest)) + margins + 1, m_widest);   // fits, or the widest
    if (!FitsIn(high))
        low = high - 1;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (FitsIn(middle))
            high = middle;
        else
            low = middle;
    }
    high = std::max(high, SampleWidth());
    m_hint = QSize(high, HeightAt(high));
    return *m_hint;
}

QSize DetailsArea::minimumSizeHint() const
{
    const QFontMetrics metrics(document()->defaultFont());
    const int height = LeastRows * metrics.lineSpacing() + static_cast<int>(std::ceil(2 * document()->documentMargin()))
                       + 2 * frameWidth();
    return {QTextEdit::minimumSizeHint().width(), height};
}
