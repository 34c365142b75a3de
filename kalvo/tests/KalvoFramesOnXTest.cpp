// Kalvo's windows on a real X server, under a window manager that frames them
// (openbox) and without one: where their outer frames stand from the first
// showing on, a minimised window restored by its button, and which window
// keeps the activation after a second click. Frames, places and the keyboard
// focus are read from the server itself (XServerProbe), not from Qt.
#include "KalvoOnXFixture.h"

#include "ChartWindow.h"
#include "InfoUnit.h"
#include "TestSupport.h"

#include <QApplication>

#include <cstdlib>
#include <optional>

using kalvo_test::PrintTo;
using namespace kalvo_on_x;

namespace {

// The outer frame of a window as the server had it the first time Qt saw the
// window exposed: the place the user first sees it at, before anything
// could move it on.
class FirstSight final : public QObject {
public:
    explicit FirstSight(QWidget& window) : m_window(window)
    {
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
        else
            window.installEventFilter(this);
    }
    std::optional<QRect> outer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = m_window.windowHandle();
        if (watched == &m_window && event->type() == QEvent::Show && handle) {
            handle->installEventFilter(this);
        } else if (watched == handle && event->type() == QEvent::Expose && handle->isExposed() && !outer) {
            outer = ViewOf(m_window).Outer();
        }
        return false;
    }

private:
    QWidget& m_window;
};

// Twice the centre, so that an odd size compares exactly: the outer frame is
// centred when it lies at most half a pixel off in each direction.
void ExpectCentredOnTheDesktop(const QRect& outer)
{
    const QSize desktop = DesktopSize();
    EXPECT_LE(std::abs(2 * outer.x() + outer.width() - desktop.width()), 1) << Text(outer);
    EXPECT_LE(std::abs(2 * outer.y() + outer.height() - desktop.height()), 1) << Text(outer);
}

} // namespace

// --- Where the frames stand -----------------------------------------------------------

TEST_F(KalvoOnX, TheMainWindowsFrameIsCentredOnTheDesktopFromTheFirstShowing)
{
    FirstSight first(Main());
    Start();
    ASSERT_TRUE(Framed(Main()));
    const ServerView view = ViewOf(Main());
    EXPECT_EQ(view.client.size(), QSize(504, 300));
    EXPECT_EQ(view.frame.isNull(), !managed) << "a window manager frames the window, and nothing else does";
    ExpectCentredOnTheDesktop(view.Outer());
    ASSERT_TRUE(WaitUntil([&] { return first.outer.has_value(); }));
    EXPECT_EQ(Text(*first.outer), Text(view.Outer())) << "moved after it was first seen";
}

TEST_F(KalvoOnX, TheFirstEloszlasPutsTheOuterCornerAt550And1)
{
    Start();
    ASSERT_TRUE(Framed(Main()));
    const int mainTop = ViewOf(Main()).Outer().y();
    FirstSight first(Dist());

    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(Framed(Dist()));
    const ServerView view = ViewOf(Dist());
    EXPECT_EQ(view.Outer().topLeft(), QPoint(550, 1)) << Text(view.Outer());
    EXPECT_EQ(view.client.size(), QSize(390, 400));
    ASSERT_TRUE(WaitUntil([&] { return first.outer.has_value(); }));
    EXPECT_EQ(first.outer->topLeft(), QPoint(550, 1)) << "first seen at " << Text(*first.outer);
    ASSERT_TRUE(WaitUntil([&] { return ViewOf(Main()).Outer().x() == 40; }));
    EXPECT_EQ(ViewOf(Main()).Outer().y(), mainTop);
}

TEST_F(KalvoOnX, TheFirstHelpPutsTheOuterCornerAt1And1)
{
    WriteFile("Tajekoztato.inf", "egy\r\n");
    Start();
    ASSERT_TRUE(Framed(Main()));
    FirstSight first(*TheInfo());

    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ASSERT_TRUE(Framed(*TheInfo()));
    const ServerView view = ViewOf(*TheInfo());
    EXPECT_EQ(view.Outer().topLeft(), QPoint(1, 1)) << Text(view.Outer());
    EXPECT_EQ(view.client.size(), QSize(468, 440));
    ASSERT_TRUE(WaitUntil([&] { return first.outer.has_value(); }));
    EXPECT_EQ(first.outer->topLeft(), QPoint(1, 1)) << "first seen at " << Text(*first.outer);
    EXPECT_TRUE(WaitUntil([&] { return ViewOf(Main()).Outer().topLeft() == QPoint(500, 430); }))
        << Text(ViewOf(Main()).Outer());
}

TEST_F(KalvoOnX, ShownAgainAfterBecsukItStandsAtItsPlaceAgain)
{
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(Framed(Dist()));
    Dist().move(300, 200);
    ASSERT_TRUE(WaitUntil([&] { return ViewOf(Dist()).Outer().topLeft() == QPoint(300, 200); }));
    QTest::mouseClick(Dist().btBecsuk, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !ViewOf(Dist()).viewable; }));

    BackToMainWindow();
    FirstSight again(Dist());
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(Framed(Dist()));
    EXPECT_EQ(ViewOf(Dist()).Outer().topLeft(), QPoint(550, 1)) << Text(ViewOf(Dist()).Outer());
    ASSERT_TRUE(WaitUntil([&] { return again.outer.has_value(); }));
    EXPECT_EQ(again.outer->topLeft(), QPoint(550, 1)) << "first seen at " << Text(*again.outer);
}

TEST_F(KalvoOnX, TheMainWindowHasItsPlaceBeforeItsNativeWindowIsMade)
{
    if (managed)
        GTEST_SKIP() << "a window manager that estimates frames is asked with the native window made first; the "
                        "window then has its place before it is mapped (TheMainWindowsFrameIsCentredOnTheDesktop...)";
    // Without a window manager nobody knows a frame in advance, and the
    // window gets its place before it exists, as window managers that keep
    // only such a place need (Weston's for X).
    struct PlaceAtCreation final : QObject {
        std::optional<QPoint> place;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::WinIdChange && !place)
                place = static_cast<QWidget*>(watched)->pos();
            return false;
        }
    } created;
    ASSERT_FALSE(Main().windowHandle()) << "made before it was shown";
    Main().installEventFilter(&created);
    Start();
    ASSERT_TRUE(Framed(Main()));
    Main().removeEventFilter(&created);
    ASSERT_TRUE(created.place.has_value());
    EXPECT_EQ(*created.place, ViewOf(Main()).Outer().topLeft());
    ExpectCentredOnTheDesktop(ViewOf(Main()).Outer());
}

TEST_F(KalvoOnX, TheChartOpensBelowTheDistributionWindowAt550)
{
    Start();
    ASSERT_TRUE(ShowAndActivateDist());
    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    ASSERT_TRUE(TheChart());
    FirstSight first(*TheChart());
    ASSERT_TRUE(Framed(*TheChart()));
    const QRect dist = ViewOf(Dist()).Outer();
    const QRect chart = ViewOf(*TheChart()).Outer();
    EXPECT_EQ(chart.topLeft(), QPoint(550, dist.bottom() + 1)) << Text(chart) << " under " << Text(dist);
    EXPECT_FALSE(chart.intersects(ViewOf(Main()).Outer())) << "covers the main window";
    EXPECT_TRUE(QRect(QPoint(0, 0), DesktopSize()).contains(chart)) << Text(chart);
    EXPECT_TRUE(WaitUntil([this] { return HasKeyboardFocus(*TheChart()); }));
}

// --- A minimised window ------------------------------------------------------------------

class KalvoOnXMinimised : public KalvoOnX, public ::testing::WithParamInterface<ShowingButton> {};

TEST_P(KalvoOnXMinimised, ItsButtonRestoresItToItsPlaceAndTheMainWindowKeepsTheKeyboard)
{
    if (!managed)
        GTEST_SKIP() << "without a window manager nothing minimises a window";
    const ShowingButton& click = GetParam();
    QWidget& window = StartAndClick(click);
    ASSERT_TRUE(Framed(window));
    ASSERT_TRUE(MinimiseOnTheServer(window));
    BackToMainWindow();
    ASSERT_NO_FATAL_FAILURE(ConfirmFiveWithoutItsFiles());

    QTest::mouseClick(Main().*click.button, Qt::LeftButton);
    ASSERT_TRUE(Framed(window));
    EXPECT_TRUE(WaitUntil([&] { return ViewOf(window).Outer().topLeft() == click.place; }))
        << Text(ViewOf(window).Outer());
    // Give the window manager time to act on the restored window.
    QTest::qWait(300);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(HasKeyboardFocus(Main()));
    EXPECT_EQ(QApplication::activeWindow(), &Main());
    ExpectConfirmingSixWritesOrderSixAlone();
}

INSTANTIATE_TEST_SUITE_P(Buttons, KalvoOnXMinimised, ::testing::ValuesIn(ShowingButtons), kalvo_test::RowName{});

TEST_F(KalvoOnX, GrafikonRestoresAMinimisedChartAsTheActiveWindow)
{
    if (!managed)
        GTEST_SKIP() << "without a window manager nothing minimises a window";
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(Framed(Dist()));
    ASSERT_TRUE(WaitUntil([this] { return HasKeyboardFocus(Dist()); }));
    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    ASSERT_TRUE(TheChart());
    ASSERT_TRUE(Framed(*TheChart()));
    ASSERT_TRUE(WaitUntil([] { return HasKeyboardFocus(*TheChart()); }));
    ASSERT_TRUE(MinimiseOnTheServer(*TheChart()));
    Dist().activateWindow();
    ASSERT_TRUE(WaitUntil([this] { return HasKeyboardFocus(Dist()); }));

    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    ASSERT_TRUE(Framed(*TheChart()));
    EXPECT_TRUE(WaitUntil([] { return HasKeyboardFocus(*TheChart()); }));
    EXPECT_TRUE(WaitUntil([this] {
        return ViewOf(*TheChart()).Outer().topLeft() == QPoint(550, ViewOf(Dist()).Outer().bottom() + 1);
    })) << Text(ViewOf(*TheChart()).Outer())
        << " below " << Text(ViewOf(Dist()).Outer());
}

// --- A second click on a visible window ------------------------------------------------

class KalvoOnXSecondClick : public KalvoOnX, public ::testing::WithParamInterface<ShowingButton> {};

TEST_P(KalvoOnXSecondClick, OnlyMovesBothWindowsBackAndTheMainWindowKeepsTheActivation)
{
    const ShowingButton& click = GetParam();
    QWidget& window = StartAndClick(click);
    ASSERT_TRUE(Framed(window));
    BackToMainWindow();
    ASSERT_NO_FATAL_FAILURE(ConfirmFiveWithoutItsFiles());
    window.move(300, 200);
    ASSERT_TRUE(WaitUntil([&] { return ViewOf(window).Outer().topLeft() == QPoint(300, 200); }));
    // A window manager raised the main window when it got the activation
    // back; without one, the user's click into it would not.
    Main().raise();
    ASSERT_TRUE(WaitUntil([&] { return StackedAbove(Main(), window); }));

    QTest::mouseClick(Main().*click.button, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return ViewOf(window).Outer().topLeft() == click.place; }))
        << Text(ViewOf(window).Outer());
    const int mainTop = click.mainPlace.y() < 0 ? ViewOf(Main()).Outer().y() : click.mainPlace.y();
    EXPECT_TRUE(WaitUntil([&] { return ViewOf(Main()).Outer().topLeft() == QPoint(click.mainPlace.x(), mainTop); }))
        << Text(ViewOf(Main()).Outer());
    // Give a window manager time to act on anything it was asked to do.
    QTest::qWait(200);
    EXPECT_TRUE(HasKeyboardFocus(Main()));
    EXPECT_TRUE(StackedAbove(Main(), window)) << "raised";
    EXPECT_EQ(QApplication::activeWindow(), &Main());

    // No return to the main window, so no new start at order 1: confirming 6
    // computes order 6 alone.
    ExpectConfirmingSixWritesOrderSixAlone();
}

INSTANTIATE_TEST_SUITE_P(Buttons, KalvoOnXSecondClick, ::testing::ValuesIn(ShowingButtons), kalvo_test::RowName{});
