// Grevan on a real X server, under a window manager that frames its boxes
// (openbox) and without one, in every session scripts/xsession.sh sets up
// (beside Wayland, themed with a large font, light or dark, at scale 2, in
// either locale): each box's outer frame centred on the screen to the device
// pixel from its first showing on, within the screen with its details open,
// its texts readable on the theme's colours, and answered with a real Enter;
// the run window at its place, closed by its activation; and, in the locale
// sessions, Qt's texts in the user's language. Frames and places are read
// from the server itself (XServerProbe), not from Qt.
#include "RunWindow.h"

#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "QtTranslations.h"
#include "ThemeColours.h"
#include "XServerProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

namespace {

// A rectangle as text for the failure messages: "(x, y) w x h".
std::string Text(const QRect& rect)
{
    return "(" + std::to_string(rect.x()) + ", " + std::to_string(rect.y()) + ") " + std::to_string(rect.width()) + "x"
           + std::to_string(rect.height());
}

// Whether outer is centred on the screen: twice its centre lies at most a
// pixel off twice the screen's, so that an odd size compares exactly.
bool CentredOnTheScreen(const QRect& outer)
{
    const QSize screen = DesktopSize();
    return std::abs(2 * outer.x() + outer.width() - screen.width()) <= 1
           && std::abs(2 * outer.y() + outer.height() - screen.height()) <= 1;
}

// What a box looked like on the server.
struct SeenOnServer {
    QString title;
    QRect firstSeen;  // its outer frame when Qt first saw it exposed
    QRect whenFramed; // once the window manager, if any, had framed it
    QMargins frame;
    QRect created;     // its client area when its native window was made
    QRect opened;      // its outer frame with its details opened (OpenDetails)
    QSize leastOpened; // the least and greatest size it then asked for (WM_NORMAL_HINTS)
    QSize mostOpened;
    int detailsScroll = -1;       // how far the opened details scroll; 0: every line shows
    int detailsLines = 0;         // the opened details' lines
    double leastContrast = 0;     // the lowest contrast of a text against its background
    bool fractionalScale = false; // its device pixels per Qt pixel are not a whole number
    bool answeredByEnter = false;
};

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

// Answers every message box with a real Enter, once the server shows it
// framed and it has the keyboard, and records where it stood; with
// OpenDetails it first opens the details and waits for the server to show
// the box grown. A box that Enter does not close is closed after a few
// seconds, unanswered.
class EnterAnswerer final : public QObject {
public:
    enum Details { LeaveDetails, OpenDetails };
    explicit EnterAnswerer(Details details = LeaveDetails) : m_details(details)
    {
        qApp->installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, &EnterAnswerer::Poll);
        m_timer.start(10);
    }
    ~EnterAnswerer() override { qApp->removeEventFilter(this); }

    std::vector<SeenOnServer> boxes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The making of a box's native window: where the server has it then.
        if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated) {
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

private:
    void Poll()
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

    template <class Done>
    static bool WaitFor(Done done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 3000)
            QTest::qWait(5);
        return done();
    }

    Details m_details;
    QTimer m_timer;
    QPointer<QDialog> m_box;
    std::optional<QRect> m_firstSeen;
    QRect m_created;
    QElapsedTimer m_since;
    bool m_pressed = false;
};

struct BoxCase {
    const char* name;
    std::optional<QByteArray> graph; // none: no graph file
    const char* title;
};

class GrevanBoxOnX : public testing::TestWithParam<BoxCase> {};

TEST_P(GrevanBoxOnX, IsCentredOnItsRealFrameAndEnterAnswersIt)
{
    const BoxCase& c = GetParam();
    RunFolder folder(c.graph);
    EnterAnswerer answerer;
    {
        TGr window; // its creation shows the box and waits for the answer
    }
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenOnServer& box = answerer.boxes.front();
    const QString title = c.title ? QString::fromUtf8(c.title) : QString::fromStdString(ProgramName());
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.frame.isNull(), !WindowManagerRuns()) << "a window manager frames the box, and nothing else does";
    EXPECT_TRUE(CentredOnTheScreen(box.whenFramed)) << Text(box.whenFramed);
    EXPECT_EQ(Text(box.firstSeen), Text(box.whenFramed)) << "moved after it was first seen";
    // Made at its place: exactly without a window manager; with one, which
    // was asked for the frame on the made window, no further than that frame
    // is wide (and tall), since the place is given for a frame of none.
    const QRect client = box.whenFramed.marginsRemoved(box.frame);
    ASSERT_FALSE(box.created.isNull()) << "its native window was not seen made";
    EXPECT_LE(std::abs(box.created.x() - client.x()), box.frame.left() + box.frame.right()) << Text(box.created);
    EXPECT_LE(std::abs(box.created.y() - client.y()), box.frame.top() + box.frame.bottom()) << Text(box.created);
    EXPECT_GE(box.leastContrast, 4.5) << "a text hard to read on the theme's colours";
    EXPECT_TRUE(box.answeredByEnter);
}

const BoxCase BoxCases[] = {
    {"Report", ChainGraph(), "Information"},
    {"StuckWalk", QByteArray("5 6 7"), "Warning"},
    {"MissingGraph", std::nullopt, nullptr}, // titled with the program's name
};

std::string BoxName(const testing::TestParamInfo<BoxCase>& info)
{
    return info.param.name;
}

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Boxes, GrevanBoxOnX, testing::ValuesIn(BoxCases), BoxName);

// A malformed number of 40 bytes far into a long file: the longest line of
// a bad token's place.
QByteArray FarBadToken()
{
    QByteArray text;
    for (int line = 1; line < 12345; ++line)
        text += "1 2 3\n";
    return text + QByteArray(600, ' ') + QByteArray(38, '9') + "q!\n";
}

// The shipped graph's text.
QByteArray ShippedGraph()
{
    QFile file(QStringLiteral(GREVAN_DATA_DIR "/gm1000.08"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const BoxCase OpenedCases[] = {
    {"DefaultGraph", ShippedGraph(), "Information"},
    {"RowZeroLine", ChainGraph(), "Information"},
    {"FarBadToken", FarBadToken(), nullptr},
};

class GrevanDetailsOnX : public testing::TestWithParam<BoxCase> {};

// With the details open the box has grown downward, every line of them
// shows, its outer frame stays within the screen, and it can be resized;
// Enter still answers.
TEST_P(GrevanDetailsOnX, OpenWithinTheScreenAndShowEveryLine)
{
    const BoxCase& c = GetParam();
    ASSERT_FALSE(c.graph->isEmpty()) << "no graph to read";
    RunFolder folder{*c.graph};
    EnterAnswerer answerer(EnterAnswerer::OpenDetails);
    {
        TGr window;
    }
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenOnServer& box = answerer.boxes.front();
    ASSERT_FALSE(box.opened.isNull()) << "the details did not open";
    EXPECT_TRUE(QRect(QPoint(), DesktopSize()).contains(box.opened))
        << Text(box.opened) << " on a screen of " << DesktopSize().width() << "x" << DesktopSize().height();
    EXPECT_GT(box.opened.height(), box.whenFramed.height());
    // Under a scale that is not whole, Qt's pixels land on the screen's a
    // pixel either way.
    EXPECT_LE(std::abs(box.opened.width() - box.whenFramed.width()), box.fractionalScale ? 1 : 0);
    // Fifteen lines show; more scroll.
    if (box.detailsLines <= 15)
        EXPECT_EQ(box.detailsScroll, 0) << "the details scroll";
    else
        EXPECT_GT(box.detailsScroll, 0) << "the details do not scroll";
    EXPECT_TRUE(box.leastOpened.isValid()) << "no least size asked for";
    EXPECT_LT(box.leastOpened.height(), box.mostOpened.height())
        << "not resizable: least " << box.leastOpened.width() << "x" << box.leastOpened.height() << ", greatest "
        << box.mostOpened.width() << "x" << box.mostOpened.height();
    EXPECT_GE(box.leastContrast, 4.5);
    EXPECT_TRUE(box.answeredByEnter);
}

INSTANTIATE_TEST_SUITE_P(Boxes, GrevanDetailsOnX, testing::ValuesIn(OpenedCases), BoxName);

// The run window as the server shows it, and whether it was activated while
// it was up.
class RunWindowWatch final : public QObject {
public:
    RunWindowWatch() { qApp->installEventFilter(this); }
    ~RunWindowWatch() override { qApp->removeEventFilter(this); }
    std::optional<ServerView> firstSeen;
    qreal ratio = 1; // the window's device pixels per Qt pixel
    bool activated = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && qobject_cast<TGr*>(watched))
            activated = true;
        if (event->type() == QEvent::Expose && Gr && watched == Gr->windowHandle() && Gr->windowHandle()->isExposed()
            && !firstSeen) {
            firstSeen = ViewOf(*Gr);
            ratio = Gr->devicePixelRatioF();
        }
        return false;
    }
};

TEST(GrevanRunWindowOnX, StandsAt151And75WithoutAFrameAndClosesOnItsActivation)
{
    RunFolder folder{ChainGraph()};
    EnterAnswerer answerer;
    RunWindowWatch watch;

    const ProgramEnd run = RunWholeProgram();

    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_TRUE(answerer.boxes.front().answeredByEnter);
    ASSERT_TRUE(watch.firstSeen) << "the run window never showed";
    // In Qt's pixels; the server counts device pixels.
    const auto device = [&watch](int pixels) { return qRound(pixels * watch.ratio); };
    EXPECT_EQ(Text(watch.firstSeen->client), Text(QRect(device(151), device(75), device(272), device(84))));
    EXPECT_TRUE(watch.firstSeen->frame.isNull()) << "a borderless window got a frame";
    EXPECT_TRUE(watch.activated) << "closed by the fallback, not by its activation";
}

// Qt's own texts in the user's language, in the sessions of a locale
// (hu_HU.UTF-8, C) only: the details button Hungarian under hu_HU, English
// under C; the texts the program promises (the titles, "OK") the same in
// both.
class InTheUsersLanguage : public testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override { m_installed = InstallQtTranslations(); }
    void TearDown() override
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    bool m_installed = false;
};

TEST_P(InTheUsersLanguage, QtsTextsFollowTheLocaleAndTheProgramsStay)
{
    const BoxCase& c = GetParam();
    const bool hungarian = QLocale::system().language() == QLocale::Hungarian;
    EXPECT_EQ(m_installed, hungarian) << "Qt's translation for " << QLocale::system().name().toStdString();
    RunFolder folder(c.graph);
    BoxAnswerer answerer(BoxAnswerer::OpenDetails);
    {
        TGr window;
    }
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes.front();
    EXPECT_EQ(box.title.toStdString(), c.title ? c.title : ProgramName());
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box.detailsButton.toStdString(), hungarian ? "Részletek megjelenítése…" : "Show Details...");
    EXPECT_EQ(box.detailsButtonOpen.toStdString(), hungarian ? "Részletek elrejtése…" : "Hide Details...");
}

INSTANTIATE_TEST_SUITE_P(Boxes, InTheUsersLanguage, testing::ValuesIn(BoxCases), BoxName);

} // namespace
