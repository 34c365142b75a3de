// Grevan's X tests' harness (EnterAnswerer.h): boxes answered with a real
// Enter, and what the server showed of them.
#include "EnterAnswerer.h"

#include "GuiTestSupport.h"
#include "ThemeColours.h"
#include "XServerProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPlatformSurfaceEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>

std::string Text(const QRect& rect)
{
    return "(" + std::to_string(rect.x()) + ", " + std::to_string(rect.y()) + ") " + std::to_string(rect.width()) + "x"
           + std::to_string(rect.height());
}

namespace {

// The least and greatest client sizes a window asks the window manager for
// (WM_NORMAL_HINTS), in device pixels, as the server holds them; one not
// asked for is empty, or unbounded.
std::pair<QSize, QSize> SizeHintsOf(const QWidget& window)
{
    std::pair<QSize, QSize> hints{QSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)};
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_flush(connection);
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, xcb_window_t(window.winId()),
                                                              XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return hints;
    // ICCCM's WM_SIZE_HINTS: flags, four unused words, then the least and
    // the greatest width and height; PMinSize and PMaxSize say which count.
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    if (xcb_get_property_value_length(reply) >= int(9 * sizeof(std::uint32_t))) {
        if (words[0] & (1u << 4))
            hints.first = QSize(int(words[5]), int(words[6]));
        if (words[0] & (1u << 5))
            hints.second = QSize(int(words[7]), int(words[8]));
    }
    std::free(reply);
    return hints;
}

// The lowest contrast among the box's texts: its text on the box, its
// buttons' on theirs, the details on the details area.
double LeastContrast(QDialog& box)
{
    double least = 21;
    auto against = [&least](const QWidget& widget, QPalette::ColorRole text, QPalette::ColorRole background) {
        least =
            std::min(least, theme_colours::Contrast(widget.palette().color(text), widget.palette().color(background)));
    };
    if (const auto* label = BoxLabel(box))
        against(*label, label->foregroundRole(), box.backgroundRole());
    for (const QAbstractButton* button : BoxButtons(box))
        against(*button, QPalette::ButtonText, QPalette::Button);
    if (const auto* details = box.findChild<QTextEdit*>())
        against(*details, QPalette::Text, QPalette::Base);
    return least;
}

// Handles events until done() holds, for 3 s at the most; whether it holds.
template <class Done>
bool WaitFor(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 3000)
        QTest::qWait(5);
    return done();
}

} // namespace

EnterAnswerer::EnterAnswerer(Details details) : m_details(details)
{
    qApp->installEventFilter(this);
    connect(&m_timer, &QTimer::timeout, this, &EnterAnswerer::Poll);
    m_timer.start(10);
}

EnterAnswerer::~EnterAnswerer()
{
    qApp->removeEventFilter(this);
}

bool EnterAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    // The making of a box's native window: where the server has it then.
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
        auto* window = qobject_cast<QWindow*>(watched);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (window && qobject_cast<QDialog*>(widget) && widget->windowHandle() == window) {
                // Qt's requests go out on its own connection.
                xcb_flush(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
                m_created = ViewOf(std::uint32_t(window->winId())).client;
            }
        }
    }
    // The first exposure of a box's native window.
    if (event->type() == QEvent::Expose && m_box && watched == m_box->windowHandle()
        && m_box->windowHandle()->isExposed() && !m_firstSeen)
        m_firstSeen = ViewOf(*m_box).Outer();
    return false;
}

void EnterAnswerer::Poll()
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (box != m_box) {
        m_box = box;
        m_firstSeen.reset();
        m_since.start();
        m_pressed = false;
        // Its native window exists once it is visible; the first
        // exposure may be still to come.
        if (box->windowHandle()->isExposed())
            m_firstSeen = ViewOf(*box).Outer();
    }
    const ServerView view = ViewOf(*box);
    const bool framed = view.viewable && (!WindowManagerRuns() || !view.frame.isNull());
    if (!m_pressed && framed && m_firstSeen && HasKeyboardFocus(*box)) {
        SeenOnServer seen;
        seen.title = box->windowTitle();
        seen.firstSeen = *m_firstSeen;
        seen.whenFramed = view.Outer();
        seen.frame = view.frame;
        seen.created = m_created;
        seen.fractionalScale = box->devicePixelRatioF() != std::floor(box->devicePixelRatioF());
        boxes.push_back(seen);
        m_pressed = true;
        boxes.back().leastContrast = LeastContrast(*box);
        if (m_details == OpenDetails) {
            // A click of its own: Enter then still answers the box, as it
            // does when the details were opened with the mouse on the
            // button and the focus moved back to OK.
            const QPointer<QDialog> watched = box;
            DetailsButton(*box)->click();
            WaitFor([&] { return !watched || ViewOf(*box).Outer().height() > view.Outer().height(); });
            // The lesson's lines join the open details once computed.
            WaitFor([&] { return !watched || !watched->property("detailsPending").toBool(); });
            // The box grows and then moves back onto the screen: two
            // requests, which a busy window manager may carry out some time
            // apart.
            WaitFor([&] { return !watched || QRect(QPoint(), DesktopSize()).contains(ViewOf(*box).Outer()); });
            QTest::qWait(100);
            if (!watched)
                return;
            boxes.back().opened = ViewOf(*box).Outer();
            std::tie(boxes.back().leastOpened, boxes.back().mostOpened) = SizeHintsOf(*box);
            boxes.back().detailsScroll = box->findChild<QTextEdit*>()->verticalScrollBar()->maximum();
            boxes.back().detailsLines = box->findChild<QTextEdit*>()->document()->blockCount();
            boxes.back().leastContrast = std::min(boxes.back().leastContrast, LeastContrast(*box));
        }
        // The box closes inside this call, which runs within its own
        // modal loop; it is recorded as answered if it closed.
        const QPointer<QDialog> watched = box;
        XKeys(QStringLiteral("key"), QStringLiteral("Return"));
        if (WaitFor([&] { return !watched || !watched->isVisible(); }))
            boxes.back().answeredByEnter = true;
    }
    if (m_since.elapsed() > 5000)
        box->reject();
}
