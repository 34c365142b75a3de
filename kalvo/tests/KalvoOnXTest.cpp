// Kalvo's windows on a real X server, under a window manager that frames them
// (openbox) and without one: where their outer frames stand from the first
// showing on, which window keeps the activation, and real key presses. Frames,
// places and the keyboard focus are read from the server itself
// (XServerProbe), not from Qt.
#include "KalvoGuiFixture.h"

#include "ClipboardReader.h"

#include "ChartWindow.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "StringGrid.h"
#include "TestSupport.h"
#include "XServerProbe.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <optional>
#include <string>

using kalvo_test::PrintTo;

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

class KalvoOnX : public KalvoWindows {
protected:
    void SetUp() override
    {
        KalvoWindows::SetUp();
        managed = WindowManagerRuns();
    }

    // Waits until the server shows the window with the frame it keeps (under
    // a window manager, once the manager has framed it) and Qt has seen it
    // exposed, so that the window's own check of its place after the first
    // exposure is behind it and a move the test makes next is the last one.
    static bool WaitUntilFramed(const QWidget& window, bool managed)
    {
        return WaitUntil([&] {
            const ServerView view = ViewOf(window);
            return view.viewable && (!managed || !view.frame.isNull()) && window.windowHandle()
                   && window.windowHandle()->isExposed();
        });
    }
    bool Framed(const QWidget& window) const { return WaitUntilFramed(window, managed); }

    // Shows the distribution window by its button and, as the user's click into it would (without a
    // window manager nobody activates a shown window), activates it; false when either fails.
    bool ShowAndActivateDist()
    {
        QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
        if (!Framed(Dist()))
            return false;
        Dist().activateWindow();
        return WaitUntil([this] { return HasKeyboardFocus(Dist()); });
    }

    // Minimises window as a user does, once Qt has seen it mapped (before
    // that Qt only marks it to start minimised, which a mapped window never
    // does), and waits until the server shows it no more.
    static bool MinimiseOnTheServer(QWidget& window)
    {
        if (!WaitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }))
            return false;
        window.showMinimized();
        return WaitUntil([&] { return !ViewOf(window).viewable; });
    }

    // Gives the main window the keyboard back, as clicking into it does.
    void BackToMainWindow()
    {
        ReturnToMainWindow();
        ASSERT_TRUE(WaitUntil([this] { return HasKeyboardFocus(Main()); }));
    }

    // Confirms 5 in the main window and removes the files it wrote, so that
    // a later confirmation shows which files it writes.
    void ConfirmFiveWithoutItsFiles()
    {
        Confirm("5");
        ASSERT_EQ(Main().LastN, 5);
        for (int order = 1; order <= 10; ++order) {
            QFile::remove(RatioFileName(order));
            QFile::remove(CountFileName(order));
        }
    }

    bool managed = false;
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

// --- Real key presses -------------------------------------------------------------------

TEST_F(KalvoOnX, EnterOnEloszlasShowsTheWindowAndItsReleaseDoesNotPressBecsuk)
{
    Start();
    Main().btEloszlas->setFocus();
    ASSERT_TRUE(XKeys("keydown", "Return"));
    ASSERT_TRUE(Framed(Dist()));
    EXPECT_EQ(ViewOf(Dist()).Outer().topLeft(), QPoint(550, 1));
    if (managed) {
        // The window manager activates the new window, where the release lands.
        ASSERT_TRUE(WaitUntil([this] { return HasKeyboardFocus(Dist()); }));
        ASSERT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == Dist().btBecsuk; }));
    }
    ASSERT_TRUE(XKeys("keyup", "Return"));
    QTest::qWait(200);
    EXPECT_TRUE(Dist().isVisible()) << "the release pressed Becsuk";
    EXPECT_TRUE(ViewOf(Dist()).viewable);
}

TEST_F(KalvoOnX, KeypadEnterOnHelpShowsTheInformationWindow)
{
    Start();
    Main().bbInfo->setFocus();
    ASSERT_TRUE(XKeys("key", "KP_Enter"));
    ASSERT_TRUE(Framed(*TheInfo()));
    EXPECT_EQ(ViewOf(*TheInfo()).Outer().topLeft(), QPoint(1, 1));
    EXPECT_TRUE(WaitUntil([&] { return ViewOf(Main()).Outer().topLeft() == QPoint(500, 430); }));
}

TEST_F(KalvoOnX, EnterOnBecsukHidesTheWindow)
{
    Start();
    ASSERT_TRUE(ShowAndActivateDist());
    ASSERT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == Dist().btBecsuk; }));

    ASSERT_TRUE(XKeys("key", "Return"));
    EXPECT_TRUE(WaitUntil([this] { return !ViewOf(Dist()).viewable; }));
    EXPECT_FALSE(Dist().isVisible());
}

// After a second click on "Eloszlás" the main window keeps the activation;
// the distribution window's Alt+G and Alt+B, pressed then, type nothing into
// the order box and press nothing.
TEST_F(KalvoOnX, AltLettersNoControlTakesTypeNothingIntoTheOrderBox)
{
    Start();
    Confirm("4");
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(Framed(Dist()));
    ReturnToMainWindow();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    Main().edN->setFocus();
    ASSERT_TRUE(WaitUntil([this] { return HasKeyboardFocus(Main()); }));
    ASSERT_TRUE(XKeys("key", "alt+g alt+b alt+x alt+5"));
    QTest::qWait(100);
    EXPECT_EQ(Main().edN->text().toStdString(), "4");
    ASSERT_TRUE(XKeys("key", "Tab"));
    EXPECT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == Main().btEloszlas; }));
    EXPECT_EQ(Main().edN->text().toStdString(), "4");
    EXPECT_NE(Main().edN->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_TRUE(ViewOf(Dist()).viewable);
    EXPECT_EQ(TheChart(), nullptr);

    // The main window's own accelerator still presses its button.
    ASSERT_TRUE(XKeys("key", "alt+h"));
    EXPECT_TRUE(WaitUntil([] { return TheInfo()->isVisible(); }));
}

TEST_F(KalvoOnX, TabLeavesTheGridsAtOnce)
{
    Start();
    Confirm("10");
    Main().sgInvDb->setFocus();
    ASSERT_TRUE(XKeys("key", "Tab"));
    EXPECT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == Main().edN; }));
    ASSERT_TRUE(XKeys("key", "shift+Tab"));
    EXPECT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == Main().sgInvDb; }));
    ASSERT_TRUE(XKeys("key", "shift+Tab"));
    EXPECT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == Main().bbInfo; }));
}

// --- Copying to another program ---------------------------------------------------------

// The grid's table after Ctrl+A and Ctrl+C pressed on the server's keyboard,
// as another X client reads the clipboard: its plain text exactly, and its
// HTML table with a row per row.
TEST_F(KalvoOnX, CtrlAAndCtrlCGiveAnotherProgramTheTableThroughTheClipboard)
{
    Start();
    Confirm("3");
    Main().sgInvDb->setFocus();
    ASSERT_TRUE(WaitUntil([this] { return HasKeyboardFocus(Main()); }));
    ASSERT_TRUE(XKeys("key", "ctrl+a"));
    ASSERT_TRUE(XKeys("key", "ctrl+c"));
    ASSERT_TRUE(WaitUntil([] { return QGuiApplication::clipboard()->ownsClipboard(); }));

    // The reader is this binary again; this process answers its requests
    // for the clipboard's content while it waits.
    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KALVO_CLIPBOARD_READER"), QStringLiteral("1"));
    reader.setProcessEnvironment(env);
    reader.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(reader.waitForStarted());
    EXPECT_TRUE(WaitUntil([&] { return reader.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList read = QString::fromUtf8(reader.readAllStandardOutput()).split(QStringLiteral("\n--html--\n"));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].toStdString(), "N\tFakt(N)\tInvDb(N)\tÁtlag(InvDb(N))\tMax(InvDb(N))\n1\t1\t0\t0\t0\n"
                                     "2\t2\t1\t0,5\t1\n3\t6\t9\t1,5\t3");
    EXPECT_EQ(read[1].count(QStringLiteral("<tr>")), 4) << read[1].toStdString();
    EXPECT_TRUE(read[1].contains(QStringLiteral("<th>Átlag(InvDb(N))</th>"))) << read[1].toStdString();
    EXPECT_TRUE(read[1].contains(QStringLiteral("<th>3</th><td>6</td>"))) << read[1].toStdString();
}

bool IsClipboardReader()
{
    return qEnvironmentVariableIsSet("KALVO_CLIPBOARD_READER");
}

int RunClipboardReader(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText() || !data->hasHtml())
        return 1;
    std::fputs((data->text() + QStringLiteral("\n--html--\n") + data->html()).toUtf8().constData(), stdout);
    return 0;
}
