// Grevan on a real X server, under a window manager that frames its boxes
// (openbox) and without one: each box's outer frame centred on the screen from
// its first showing on and answered with a real Enter, and the run window at
// its place, closed by its activation. Frames and places are read from the
// server itself (XServerProbe), not from Qt.
#include "GrafAblak.h"

#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "XServerProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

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
    bool answeredByEnter = false;
};

// Answers every message box with a real Enter, once the server shows it
// framed and it has the keyboard, and records where it stood; a box that
// Enter does not close is closed after a few seconds, unanswered.
class EnterAnswerer final : public QObject {
public:
    EnterAnswerer()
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
        // The first exposure of a box's native window.
        if (event->type() == QEvent::Expose && m_box && watched == m_box->windowHandle()
            && m_box->windowHandle()->isExposed() && !m_firstSeen)
            m_firstSeen = ViewOf(*m_box).Outer();
        return false;
    }

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
            boxes.push_back({box->windowTitle(), *m_firstSeen, view.Outer(), view.frame, false});
            m_pressed = true;
            // The box closes inside this call, which runs within its own
            // modal loop; it is recorded as answered if it closed.
            const QPointer<QMessageBox> watched = box;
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

    QTimer m_timer;
    QPointer<QMessageBox> m_box;
    std::optional<QRect> m_firstSeen;
    QElapsedTimer m_since;
    bool m_pressed = false;
};

// 1-2-...-999 with weight 1: a complete walk, total 998.
QByteArray ChainGraph()
{
    QByteArray text;
    for (int c = 1; c < 999; ++c)
        text += QByteArray::number(c) + ' ' + QByteArray::number(c + 1) + " 1\n";
    return text;
}

struct BoxCase {
    const char* name;
    std::optional<QByteArray> graph; // none: no graph file
    const char* title;
};

class GrevanBoxOnX : public testing::TestWithParam<BoxCase> {};

TEST_P(GrevanBoxOnX, IsCentredOnItsRealFrameAndEnterAnswersIt)
{
    const BoxCase& c = GetParam();
    RunFolder folder;
    if (c.graph)
        folder.WriteGraph(*c.graph);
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

// The run window as the server shows it, and whether it was activated while
// it was up.
class RunWindowWatch final : public QObject {
public:
    RunWindowWatch() { qApp->installEventFilter(this); }
    ~RunWindowWatch() override { qApp->removeEventFilter(this); }
    std::optional<ServerView> firstSeen;
    bool activated = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && qobject_cast<TGr*>(watched))
            activated = true;
        if (event->type() == QEvent::Expose && Gr && watched == Gr->windowHandle() && Gr->windowHandle()->isExposed()
            && !firstSeen)
            firstSeen = ViewOf(*Gr);
        return false;
    }
};

TEST(GrevanRunWindowOnX, StandsAt151And75WithoutAFrameAndClosesOnItsActivation)
{
    RunFolder folder;
    folder.WriteGraph(ChainGraph());
    EnterAnswerer answerer;
    RunWindowWatch watch;

    const ProgramEnd run = RunWholeProgram();

    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_TRUE(answerer.boxes.front().answeredByEnter);
    ASSERT_TRUE(watch.firstSeen) << "the run window never showed";
    EXPECT_EQ(Text(watch.firstSeen->client), Text(QRect(151, 75, 272, 84)));
    EXPECT_TRUE(watch.firstSeen->frame.isNull()) << "a borderless window got a frame";
    EXPECT_TRUE(watch.activated) << "closed by the fallback, not by its activation";
}

} // namespace
