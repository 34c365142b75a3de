#include "GrevanBoxes.h"

#include "ScreenPlace.h"
#include "WindowFrame.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The details show this many of their lines without scrolling; more scroll.
constexpr int DetailLinesShown = 15;

// Where the screen is wide enough, no details line takes more rows than
// this: the line that says where a bad token is, among them.
constexpr int RowsPerDetailLine = 2;

// The least height of the details area, in rows, where the screen leaves
// too little room for all of them.
constexpr int LeastDetailRows = 3;

// The top-left corner that centres an outer frame of outerSize on area, or,
// where it is larger than the area, keeps it on the area from the top left.
QPoint CentredCorner(QSize outerSize, const QRect& area)
{
    const QRect centred(area.x() + (area.width() - outerSize.width()) / 2,
                        area.y() + (area.height() - outerSize.height()) / 2, outerSize.width(), outerSize.height());
    return PlaceInside(centred, area);
}

// The message box of a run: a QMessageBox with the program's own texts,
// size and place. It is as wide as its text and title need, and as its
// details need for none of their lines to take more than two rows; with
// the details shown, as tall as their first fifteen lines need; all of it
// within the screen. It gets its place, centred, before its native window is
// made, and keeps it. Ctrl+C copies the box's text and, after an empty line,
// its details.
class GrevanBox final : public QMessageBox {
public:
    GrevanBox(Icon icon, const QString& title, const std::string& text, const std::string& details)
        : QMessageBox(icon, title, QString::fromStdString(text), Ok)
    {
        // Plain text, so that the report's lone carriage return is a line
        // break and nothing in it is read as markup.
        setTextFormat(Qt::PlainText);
        // The button's text is the program's own, whatever Qt's translation.
        button(Ok)->setText(QStringLiteral("OK"));
        m_label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        m_buttons = findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
        if (m_label)
            m_label->installEventFilter(this);
        if (details.empty())
            return;
        setDetailedText(QString::fromStdString(details));
        m_details = findChild<QTextEdit*>();
        // Qt's details button is the one in the action role.
        for (QAbstractButton* candidate : buttons()) {
            if (buttonRole(candidate) == ActionRole)
                m_detailsButton = candidate;
        }
    }

    // Sizes and places the box, then shows it modally until it is answered.
    void Run()
    {
        const QRect area = screen()->availableGeometry();
        Fit();
        // Moved before its native window exists, the box is made with its
        // frame's corner at this place: the one place that holds under a
        // window manager that honours no later move (Weston's Xwayland).
        m_placed = CentredCorner(size(), area);
        m_placedClient = false;
        move(m_placed);
        // Where the window manager tells the frame in advance (which makes
        // the native window), the box is centred on that frame before it is
        // first shown.
        if (const std::optional<QMargins> frame = ExpectedFrame(*this)) {
            m_frame = InQtPixels(*frame);
            Fit();
            m_placed = CentredCorner(size().grownBy(m_frame), area) + QPoint(m_frame.left(), m_frame.top());
            m_placedClient = true;
            setGeometry(QRect(m_placed, size()));
        }
        m_checkFrame = true;
        exec();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        Fit();
        // QMessageBox puts the details button in again when it is shown, and
        // with it its own handling of the click, which opens or closes the
        // details and sizes the box. Connected after that, the box's own
        // sizing comes last.
        if (m_detailsButton) {
            disconnect(m_detailsClicked);
            m_detailsClicked = connect(m_detailsButton, &QAbstractButton::clicked, this, &GrevanBox::Refit);
        }
        if (QWindow* handle = windowHandle(); handle && m_checkFrame)
            handle->installEventFilter(this);
    }

    bool event(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool handled = QMessageBox::event(event);
        // Other letters or another style: the sizes measured so far no
        // longer hold.
        if (type == QEvent::FontChange || type == QEvent::StyleChange) {
            m_fitFor.reset();
            m_measured.reset();
            m_narrowest.reset();
            m_heights.clear();
        }
        // QMessageBox sizes itself again on these.
        if (isVisible() && (type == QEvent::LayoutRequest || type == QEvent::FontChange || type == QEvent::StyleChange))
            Refit();
        return handled;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The one copy on every platform (Qt's own differs on Windows and
        // copies nothing elsewhere); a selection in the details is copied
        // as it is.
        if (event->matches(QKeySequence::Copy)) {
            if (m_details && m_details->isVisible() && m_details->textCursor().hasSelection())
                m_details->copy();
            else
                CopyBox();
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !m_label->hasSelectedText()) {
            // The label takes the focus when clicked, and would copy only
            // its selection, here none.
            CopyBox();
            return true;
        }
        if (watched == windowHandle() && event->type() == QEvent::Show && m_checkFrame) {
            // Under a scale Qt's pixels are coarser than the screen's; the
            // native window's show comes after Qt has put in its own place,
            // and before the window is mapped.
            m_slack = CentreToTheDevicePixel(*this, screen()->availableGeometry()) ? 1 : 0;
        }
        if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
            CheckFrame();
        return QMessageBox::eventFilter(watched, event);
    }

private:
    // A frame in device pixels in Qt's pixels of the box, rounded as Qt
    // rounds the frame it reports once the box is shown, so that the two
    // agree.
    QMargins InQtPixels(const QMargins& device) const
    {
        const qreal scale = windowHandle() ? windowHandle()->devicePixelRatio() : devicePixelRatioF();
        return QMargins(qRound(device.left() / scale), qRound(device.top() / scale), qRound(device.right() / scale),
                        qRound(device.bottom() / scale));
    }

    // Once the box is on screen, its real frame: a box that a window
    // manager framed otherwise than it said, or that could not be told its
    // frame beforehand, is centred on it, once (a manager that insists on a
    // place of its own gets no chain of moves), and not when the box was
    // moved since it was placed.
    void CheckFrame()
    {
        QWindow* handle = windowHandle();
        handle->removeEventFilter(this);
        m_checkFrame = false;
        m_frame = handle->frameMargins();
        const QRect frame = handle->frameGeometry();
        const QPoint stands = m_placedClient ? handle->position() : frame.topLeft();
        const QPoint wanted = CentredCorner(frame.size(), screen()->availableGeometry());
        auto near = [this](QPoint a, QPoint b) {
            return std::abs(a.x() - b.x()) <= m_slack && std::abs(a.y() - b.y()) <= m_slack;
        };
        if (!near(stands, m_placed) || near(frame.topLeft(), wanted))
            return;
        if (!m_slack || !CentreToTheDevicePixel(*this, screen()->availableGeometry()))
            move(wanted);
    }

    // Sizes the shown box anew and keeps its outer frame on the screen,
    // moved the least distance where it grew past an edge. Until its first
    // exposure the box keeps the place it was given: while the window
    // manager frames it, Qt can see it for a moment at the frame's corner
    // (0, 0), and a move from there would put it in that corner.
    void Refit()
    {
        Fit();
        if (m_checkFrame)
            return;
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : m_frame;
        const QRect outer(frameGeometry().topLeft(), size().grownBy(frame));
        const QPoint inside = PlaceInside(outer, screen()->availableGeometry());
        if (inside != outer.topLeft())
            move(inside);
    }

    // Gives the box its size for what it shows now (see the class). The box
    // is sized by QMessageBox's own rule (SizeByQtsRule), which QMessageBox
    // applies again whenever it is shown or its layout changes: the width
    // the details need is the least width of the buttons' row, which spans
    // the box, and their height is the details area's own. So QMessageBox's
    // sizing comes to the same size, and no other size reaches the window
    // system.
    void Fit()
    {
        if (!m_label || !m_buttons)
            return;
        ensurePolished();
        const FitFor fitFor{ScreenOfQtsRule()->availableGeometry().size(),
                            m_details && m_details->parentWidget()->isVisibleTo(this)};
        const QSize room = screen()->availableGeometry().size().shrunkBy(m_frame);
        // Sized for the same state already, in a room it did not fill and
        // does not fill now (QMessageBox's own sizing since has come to the
        // same size).
        auto roomy = [this](QSize area) {
            return m_needs.width() <= area.width() && m_needs.height() <= area.height();
        };
        if (m_fitFor == fitFor && size() == m_fitted && (room == m_room || (roomy(m_room) && roomy(room))))
            return;

        m_buttons->setMinimumWidth(0);
        QSize size = SizeByQtsRule();
        m_needs = size;
        if (m_details) {
            const QMargins margins = layout()->contentsMargins() + contentsMargins();
            const int sides = margins.left() + margins.right();
            const int needed = std::max(size.width(), NarrowestDetailsWidth(size.width() - sides) + sides);
            const int width = std::min(needed, std::max(size.width(), std::min(room.width(), WidestByQtsRule())));
            m_buttons->setMinimumWidth(width - sides);

            const int whole = DetailsHeight(width - sides);
            SetDetailsHeight(whole);
            // Hidden, the details take no room; at the same width the box
            // then keeps the size it has.
            if (width != size.width() || fitFor.detailsShown)
                size = SizeByQtsRule();
            // With its details shown the box stays within the screen; they
            // scroll where that leaves too little room for them.
            const int shownHeight = HeightWithDetailsShown(size.height());
            m_needs = QSize(needed, shownHeight);
            const bool capped = shownHeight > room.height();
            if (capped) {
                SetDetailsHeight(std::max(whole - (shownHeight - room.height()), LeastDetailsHeight()));
                size = SizeByQtsRule();
            }
            // Where everything shows, no scroll bar: one that came up while
            // the area was laid out on the way (narrower, so with more rows)
            // would stay, since the text it narrows would then need it.
            m_details->setVerticalScrollBarPolicy(capped || DetailsScroll() ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
        }
        setFixedSize(size);
        m_fitFor = fitFor;
        m_room = room;
        m_fitted = size;
        // What the sizing changed asks for a layout of the box, which would
        // only size it the same way again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    // What a size was fitted for besides the room: the screen QMessageBox
    // sizes for, whether the details were shown.
    struct FitFor {
        QSize qtsScreen;
        bool detailsShown = false;
        bool operator==(const FitFor&) const = default;
    };

    // The details area's height, told at once to the box's layout (through
    // the layout of the widget that holds the area, which would otherwise
    // tell it only in an event of its own).
    void SetDetailsHeight(int height)
    {
        m_details->setFixedHeight(height);
        if (QLayout* holder = m_details->parentWidget()->layout())
            holder->activate();
    }

    // The screen QMessageBox sizes itself for: the one under the pointer.
    static QScreen* ScreenOfQtsRule()
    {
        QScreen* under = QGuiApplication::screenAt(QCursor::pos());
        return under ? under : QGuiApplication::primaryScreen();
    }

    // The widest QMessageBox makes itself: 1000 pixels, and no more than the
    // screen's width less 480 (on a screen up to 1024 wide, its width).
    // Beyond it, it would break its text anywhere.
    static int WidestByQtsRule()
    {
        const int screenWidth = ScreenOfQtsRule()->availableGeometry().width();
        return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    }

    // The size QMessageBox gives itself for its widgets as they stand: its
    // text on one line up to half the screen (at most 500 pixels) and
    // wrapped beyond, the title with room for the frame's buttons, and the
    // height its layout needs at that width. The text's wrapping is set as
    // QMessageBox sets it.
    QSize SizeByQtsRule()
    {
        QLayout* grid = layout();
        auto minimumWidth = [grid] {
            grid->activate();
            return grid->totalMinimumSize().width();
        };
        const int widest = WidestByQtsRule();
        const int wrapFrom = std::min(ScreenOfQtsRule()->availableGeometry().width() / 2, 500);
        // (Each change of the wrapping makes the text be laid out anew.)
        if (m_label->wordWrap())
            m_label->setWordWrap(false);
        int width = minimumWidth();
        if (width > wrapFrom) {
            m_label->setWordWrap(true);
            width = std::min(std::max(wrapFrom, minimumWidth()), widest);
        }
        const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
        width = std::max(width, std::min(titleMetrics.horizontalAdvance(windowTitle()) + 50, widest));
        grid->activate();
        const int height =
            grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalMinimumSize().height();
        return {width, height};
    }

    // The box's height with its details shown, from its height now.
    int HeightWithDetailsShown(int height) const
    {
        QWidget* area = m_details->parentWidget();
        if (area->isVisibleTo(this))
            return height;
        const auto* grid = qobject_cast<const QGridLayout*>(layout());
        const int spacing = grid ? std::max(grid->verticalSpacing(), 0) : 0;
        return height + spacing + area->minimumSizeHint().height();
    }

    // The details text laid out as the details area lays it out, its
    // document `width` wide (its margins included); one copy, laid out anew
    // only for another width.
    const QTextDocument& LaidOut(int width)
    {
        if (!m_measured) {
            const QTextDocument* shown = m_details->document();
            m_measured = std::make_unique<QTextDocument>();
            // Laid out for the area's own pixels: under a scale that is not
            // whole, its letters measure otherwise than the screen's.
            m_measured->documentLayout()->setPaintDevice(m_details->viewport());
            m_measured->setDefaultFont(shown->defaultFont());
            m_measured->setDefaultTextOption(shown->defaultTextOption());
            m_measured->setDocumentMargin(shown->documentMargin());
            m_measured->setPlainText(m_details->toPlainText());
        }
        if (m_measured->textWidth() != width)
            m_measured->setTextWidth(width);
        m_measured->size(); // lays out every block
        return *m_measured;
    }

    // Whether the details have more lines than show without scrolling.
    bool DetailsScroll() const { return m_details->document()->blockCount() > DetailLinesShown; }

    // What the frame and, where the details scroll, the scroll bar take
    // from the details area's width; and under a scale that is not whole, a
    // little more: the window system may give the box a device pixel less
    // than its size in Qt's pixels asks for, and the text then must not
    // need another row.
    int DetailsChrome() const
    {
        const int scrollBar =
            DetailsScroll() ? m_details->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_details) : 0;
        const qreal scale = devicePixelRatioF();
        const int slack = scale == std::floor(scale) ? 0 : 2;
        return 2 * m_details->frameWidth() + scrollBar + slack;
    }

    // The narrowest width of the details area, from `least`, at which no
    // details line takes more than RowsPerDetailLine rows: measured once, up
    // to the widest QMessageBox makes itself (where even that is too narrow,
    // that width).
    int NarrowestDetailsWidth(int least)
    {
        if (m_narrowest && m_narrowest->first == least)
            return m_narrowest->second;
        const int chrome = DetailsChrome();
        auto fits = [&](int width) {
            const QTextDocument& document = LaidOut(width - chrome);
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                if (block.layout()->lineCount() > RowsPerDetailLine)
                    return false;
            }
            return true;
        };
        const int most = std::max(least, WidestByQtsRule());
        int narrowest = least;
        if (!fits(least)) {
            // Narrower than its longest line on one row, split in as many
            // rows (a break saves at most a space), no width can fit; the
            // search starts there, and widens in growing steps until it
            // fits, then halves the last step.
            const QTextDocument& oneRow = LaidOut(1 << 20);
            qreal longest = 0;
            for (QTextBlock block = oneRow.begin(); block.isValid(); block = block.next())
                longest = std::max(longest, block.layout()->lineAt(0).naturalTextWidth());
            const qreal space = QFontMetricsF(oneRow.defaultFont()).horizontalAdvance(QLatin1Char(' '));
            const int below =
                static_cast<int>((longest - space) / RowsPerDetailLine + 2 * oneRow.documentMargin()) + chrome - 1;
            int low = std::clamp(below, least, most); // a width that does not fit
            int high = most;                          // the narrowest that fits is in (low, high]
            bool found = false;
            for (int step = 1; low + step < most && !found; step *= 2) {
                if (fits(low + step)) {
                    high = low + step;
                    found = true;
                } else {
                    low += step;
                }
            }
            if (found || fits(most)) {
                while (high - low > 1) {
                    const int middle = low + (high - low) / 2;
                    if (fits(middle))
                        high = middle;
                    else
                        low = middle;
                }
            }
            narrowest = high;
        }
        m_narrowest = {least, narrowest};
        return narrowest;
    }

    // The height of a details area of that width that shows its first
    // DetailLinesShown lines whole.
    int DetailsHeight(int width)
    {
        if (const auto known = m_heights.find(width); known != m_heights.end())
            return known->second;
        const QTextDocument& document = LaidOut(width - DetailsChrome());
        qreal height = document.size().height();
        if (DetailsScroll()) {
            const QTextBlock last = document.findBlockByNumber(DetailLinesShown - 1);
            height = document.documentLayout()->blockBoundingRect(last).bottom() + document.documentMargin();
        }
        return m_heights[width] = static_cast<int>(std::ceil(height)) + 2 * m_details->frameWidth();
    }

    int LeastDetailsHeight() const
    {
        const QFontMetrics metrics(m_details->document()->defaultFont());
        return LeastDetailRows * metrics.lineSpacing()
               + static_cast<int>(std::ceil(2 * m_details->document()->documentMargin())) + 2 * m_details->frameWidth();
    }

    // The box as text: its text with a line feed for the carriage return
    // between the report's lines, and after an empty line its details.
    void CopyBox() const
    {
        QString copied = text();
        copied.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (!detailedText().isEmpty())
            copied += QStringLiteral("\n\n") + detailedText();
        QGuiApplication::clipboard()->setText(copied);
    }

    QLabel* m_label = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QTextEdit* m_details = nullptr;
    QAbstractButton* m_detailsButton = nullptr;
    QMetaObject::Connection m_detailsClicked;
    QMargins m_frame; // the frame the box is sized for: the expected one, the real one once shown
    QPoint m_placed;  // where it was put: its client area's corner, or its frame's
    bool m_placedClient = false;
    int m_slack = 0;                // how far Qt's place may be off: a pixel where it was centred in device pixels
    std::optional<FitFor> m_fitFor; // what the box's size was last fitted for: that, the room, the size,
    QSize m_room;                   // and the room that size needs (its width, and its height with the
    QSize m_fitted;                 // details shown)
    QSize m_needs;
    std::optional<std::pair<int, int>> m_narrowest; // the details' narrowest width from a least one
    std::map<int, int> m_heights;                   // the details area's height for a width
    std::unique_ptr<QTextDocument> m_measured;      // the details text as measured
    bool m_checkFrame = false;                      // its frame is still to be checked at its first exposure
};

void ShowBox(QMessageBox::Icon icon, const QString& title, const std::string& text, const std::string& details)
{
    // No parent: a parentless dialog belongs to the screen, not to the
    // hidden run window.
    GrevanBox box(icon, title, text, details);
    box.Run();
}

} // namespace

void ShowInformationBox(const std::string& text, const std::string& details)
{
    ShowBox(QMessageBox::Information, QStringLiteral("Information"), text, details);
}

void ShowWarningBox(const std::string& text, const std::string& details)
{
    ShowBox(QMessageBox::Warning, QStringLiteral("Warning"), text, details);
}

void ShowErrorBox(const std::string& message, const std::string& details)
{
    ShowBox(QMessageBox::Critical, QString::fromStdString(ProgramName()), message + ".", details);
}

std::string ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}
