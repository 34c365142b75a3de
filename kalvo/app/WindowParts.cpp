#include "WindowParts.h"

#include "KalvoFonts.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>
#include <utility>

namespace {

// Where a window's outer top-left corner belongs, given its outer size.
using OuterPlace = std::function<QPoint(QSize outerSize)>;

// Where a placed window was put: its client area's corner, or (when its
// frame was not known) the corner the window system was asked to put its
// frame at.
struct Requested {
    QPoint corner;
    bool ofClientArea = false;
};

// Compares a window's real frame, once the window is on screen, with where it
// was meant to stand, and moves it there once if a window manager framed it
// otherwise than it had said, or could not say beforehand. Only once, so that
// a manager that insists on its own place does not start a chain of moves;
// and not at all when the window was moved on since it was placed.
class FrameCheck final : public QObject {
public:
    FrameCheck(QWidget& window, OuterPlace place, Requested requested)
        : QObject(&window), m_window(window), m_place(std::move(place)), m_requested(requested)
    {
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
        else
            window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = m_window.windowHandle();
        if (watched == &m_window && event->type() == QEvent::Show && handle) {
            m_window.removeEventFilter(this);
            handle->installEventFilter(this);
        } else if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
            // The first exposure comes after the window manager has framed
            // the window; Qt reads the frame afresh from then on.
            const QRect frame = handle->frameGeometry();
            const QPoint stands = m_requested.ofClientArea ? handle->position() : frame.topLeft();
            const QPoint wanted = m_place(frame.size());
            if (stands == m_requested.corner && frame.topLeft() != wanted)
                m_window.move(wanted);
            handle->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
    OuterPlace m_place;
    Requested m_requested;
};

void PlaceForShowing(QWidget& window, const OuterPlace& place)
{
    // A check still waiting from an earlier placing is for an older place.
    for (QObject* child : window.children()) {
        if (auto* earlier = dynamic_cast<FrameCheck*>(child))
            delete earlier;
    }
    Requested requested;
    if (const std::optional<QMargins> frame = ExpectedFrame(window)) {
        const QPoint outer = place(window.size().grownBy(*frame));
        requested = {.corner = outer + QPoint(frame->left(), frame->top()), .ofClientArea = true};
        window.setGeometry(QRect(requested.corner, window.size()));
    } else {
        // The frame is not known yet. Moved before it is first created, Qt
        // asks the window system to put the frame's corner at the point.
        requested = {.corner = place(window.size()), .ofClientArea = false};
        window.move(requested.corner);
    }
    new FrameCheck(window, place, requested);
}

// Where a control designed at designed stands in a client area of size.
QRect Anchored(const QRect& designed, Anchors anchors, QSize designedClient, QSize size)
{
    const int grownWidth = size.width() - designedClient.width();
    const int grownHeight = size.height() - designedClient.height();
    QRect placed = designed;
    if (anchors.right && anchors.left)
        placed.setWidth(designed.width() + grownWidth);
    else if (anchors.right)
        placed.translate(grownWidth, 0);
    if (anchors.bottom && anchors.top)
        placed.setHeight(designed.height() + grownHeight);
    else if (anchors.bottom)
        placed.translate(0, grownHeight);
    return placed;
}

} // namespace

void SetUpWindow(QWidget& window, const QString& name, const QString& caption, bool closingEndsProgram)
{
    window.setObjectName(name);
    window.setWindowTitle(caption);
    window.setAccessibleName(caption);
    window.setAttribute(Qt::WA_QuitOnClose, closingEndsProgram);
}

QLabel* MakeLabel(const QString& name, const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(KalvoFont(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// Left and top of a shown top-level widget are those of its outer frame, which
// is what QWidget::pos() reports and QWidget::move() sets.
void SetLeft(QWidget& window, int left)
{
    window.move(left, window.pos().y());
}

void SetTop(QWidget& window, int top)
{
    window.move(window.pos().x(), top);
}

void MakeVisibleAt(QWidget& window, QPoint outer)
{
    if (window.isVisible()) {
        window.move(outer);
        return;
    }
    PlaceForShowing(window, [outer](QSize) { return outer; });
    window.show();
}

void CentreForShowing(QWidget& window, const QRect& area)
{
    PlaceForShowing(window, [area](QSize outerSize) {
        return QPoint(area.x() + (area.width() - outerSize.width()) / 2,
                      area.y() + (area.height() - outerSize.height()) / 2);
    });
}

AnchoredLayout::AnchoredLayout(QWidget& window, QSize designedClient)
    : QObject(&window), m_designedClient(designedClient)
{
    window.installEventFilter(this);
}

void AnchoredLayout::Place(QWidget* control, const QRect& designed, Anchors anchors)
{
    control->setGeometry(designed);
    m_controls.push_back({control, designed, anchors});
}

bool AnchoredLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        for (const Control& control : m_controls)
            control.widget->setGeometry(Anchored(control.designed, control.anchors, m_designedClient, size));
    }
    return QObject::eventFilter(watched, event);
}
