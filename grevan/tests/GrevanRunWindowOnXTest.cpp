// Grevan's run window on a real X server, with a window manager and
// without, in every session scripts/xsession.sh sets up: shown at its place
// without a frame, and closed by its activation once the box is answered
// with a real Enter. What the server shows is read from the server itself
// (XServerProbe).
#include "RunWindow.h"

#include "EnterAnswerer.h"
#include "GuiTestSupport.h"
#include "XServerProbe.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

namespace {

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

} // namespace
