// Where the windows stand, through the real widgets on the offscreen
// platform: on the tests' screen of 1280 x 1024 every place is exact, the
// chart window opens below the distribution window, and a button restores
// its minimised window to its place without taking the activation; on a
// screen of 800 x 800 (the platform's own, suite OnASmallScreen) each window
// is kept on the screen; the main window at its smallest shows every control.
#include "KalvoGuiFixture.h"

#include "ChartWindow.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <string>
#include <vector>

using kalvo_test::PrintTo;

namespace {

class WindowPlaces : public KalvoWindows {
protected:
    // Shows the distribution window, and the chart window through its button.
    void OpenChart()
    {
        QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
        QTest::mouseClick(Dist().btChart, Qt::LeftButton);
        ASSERT_TRUE(TheChart());
        ASSERT_TRUE(QTest::qWaitForWindowActive(TheChart()));
    }
};

} // namespace

TEST_F(WindowPlaces, TheChartOpensBelowTheDistributionWindowBesideTheMainWindow)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    const QRect dist = Dist().frameGeometry();
    EXPECT_EQ(TheChart()->frameGeometry().topLeft(), QPoint(550, dist.bottom() + 1))
        << Text(TheChart()->frameGeometry()) << " under " << Text(dist);
    EXPECT_FALSE(TheChart()->frameGeometry().intersects(Main().frameGeometry())) << "covers the main window";

    // Where the user puts a visible chart is the user's; once hidden and
    // opened again, it is back below the distribution window.
    TheChart()->move(100, 100);
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    EXPECT_EQ(TheChart()->frameGeometry().topLeft(), QPoint(100, 100));
    TheChart()->close();
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    EXPECT_EQ(TheChart()->frameGeometry().topLeft(), QPoint(550, dist.bottom() + 1));
}

// --- A minimised window -------------------------------------------------------------------

class MinimisedWindow : public KalvoWindows, public ::testing::WithParamInterface<ShowingButton> {};

TEST_P(MinimisedWindow, ItsButtonRestoresItToItsPlaceAndTheMainWindowStaysActive)
{
    const ShowingButton& click = GetParam();
    QWidget& window = StartAndClick(click);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.move(300, 200);
    window.showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return window.isMinimized(); }));
    ReturnToMainWindow();
    Confirm("5");
    RemoveDistributionFiles();

    QTest::mouseClick(Main().*click.button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.frameGeometry().topLeft(), click.place);
    EXPECT_EQ(QApplication::activeWindow(), &Main());
    // The window takes the keyboard again once it is shown.
    EXPECT_TRUE(WaitUntil([&] { return !window.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus); }));

    // No activation came between, so nothing started again at order 1.
    ExpectConfirmingSixWritesOrderSixAlone();
    EXPECT_TRUE(boxes.seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, MinimisedWindow, ::testing::ValuesIn(ShowingButtons), kalvo_test::RowName{});

TEST_F(WindowPlaces, GrafikonRestoresAMinimisedChartBelowTheDistributionWindowAsTheActiveWindow)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    TheChart()->move(100, 100);
    TheChart()->showMinimized();
    ASSERT_TRUE(WaitUntil([] { return TheChart()->isMinimized(); }));
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));

    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    EXPECT_FALSE(TheChart()->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(TheChart()));
    EXPECT_EQ(TheChart()->frameGeometry().topLeft(), QPoint(550, Dist().frameGeometry().bottom() + 1));
}

// --- On a small screen ----------------------------------------------------------------------

class OnASmallScreen : public WindowPlaces {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800))
            << "run on the offscreen platform's own screen (QT_QPA_PLATFORM=offscreen)";
        WindowPlaces::SetUp();
    }

    // Where an outer frame meant for corner stands on the screen: there where
    // it fits, else moved the least distance onto it.
    static QPoint Kept(QPoint corner, const QRect& outer)
    {
        return {std::min(corner.x(), 800 - outer.width()), std::min(corner.y(), 800 - outer.height())};
    }
};

TEST_F(OnASmallScreen, EveryWindowIsMovedTheLeastDistanceOntoTheScreenAndWhereItFitsStaysExact)
{
    WriteFile("Tajekoztato.inf", "egy\r\n");
    Start();
    const QRect screen(0, 0, 800, 800);
    const int mainTop = Main().frameGeometry().y();
    EXPECT_TRUE(screen.contains(Main().frameGeometry())) << Text(Main().frameGeometry());

    // 550 + 394 would reach past the right edge; the top and the main
    // window's place fit.
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    EXPECT_EQ(Dist().frameGeometry().topLeft(), Kept(QPoint(550, 1), Dist().frameGeometry()));
    EXPECT_EQ(Dist().frameGeometry().topLeft(), QPoint(800 - Dist().frameGeometry().width(), 1));
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(40, mainTop));

    // 500, 430 would reach past the right and the bottom edge.
    ReturnToMainWindow();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    EXPECT_EQ(TheInfo()->frameGeometry().topLeft(), QPoint(1, 1));
    EXPECT_EQ(Main().frameGeometry().topLeft(), Kept(QPoint(500, 430), Main().frameGeometry()));
    EXPECT_NE(Main().frameGeometry().topLeft(), QPoint(500, 430));

    // The chart, meant below the distribution window at 550.
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    ASSERT_TRUE(TheChart());
    EXPECT_EQ(TheChart()->frameGeometry().topLeft(),
              Kept(QPoint(550, Dist().frameGeometry().bottom() + 1), TheChart()->frameGeometry()));
    for (const QWidget* window : {static_cast<QWidget*>(&Main()), static_cast<QWidget*>(&Dist()),
                                  static_cast<QWidget*>(TheInfo()), static_cast<QWidget*>(TheChart())})
        EXPECT_TRUE(screen.contains(window->frameGeometry()))
            << window->objectName().toStdString() << " at " << Text(window->frameGeometry());
}

// --- The main window at its smallest --------------------------------------------------------

TEST_F(WindowPlaces, TheMainWindowAtItsSmallestShowsEveryControlWhole)
{
    Start();
    Main().resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_GT(Main().width(), 300);
    EXPECT_GT(Main().height(), 200);
    const std::vector<QWidget*> controls = {Main().lbN,    Main().lbInvDb,    Main().edN,   Main().sgInvDb,
                                            Main().btVege, Main().btEloszlas, Main().bbInfo};
    for (const QWidget* control : controls) {
        EXPECT_TRUE(Main().rect().contains(control->geometry()))
            << control->objectName().toStdString() << " at " << Text(control->geometry()) << " in "
            << Text(Main().rect());
        for (const QWidget* other : controls) {
            EXPECT_TRUE(control == other || !control->geometry().intersects(other->geometry()))
                << control->objectName().toStdString() << " covers " << other->objectName().toStdString();
        }
    }
    // The title's text whole.
    EXPECT_GE(Main().lbCimke->width(), Main().lbCimke->fontMetrics().horizontalAdvance(Main().lbCimke->text()));
    // Back at its designed size, everything is where it was designed.
    Main().resize(504, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(Main().btVege->geometry(), QRect(405, 255, 75, 25));
    EXPECT_EQ(Main().sgInvDb->geometry(), QRect(140, 80, 340, 160));
}
