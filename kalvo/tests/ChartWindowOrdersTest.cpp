// The chart window through its real widgets on the offscreen platform: the
// button of the distribution window that shows it, which orders its selector
// offers and draws as they are confirmed, and its names for screen readers.
#include "GrafikonFixture.h"

#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

using namespace grafikon;

namespace {

QString AccessibleName(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

QStringList Numbers(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list;
}

} // namespace

// --- The button of the distribution window ------------------------------------------

TEST_F(Grafikon, TheButtonStandsAtItsPlaceSecondInTheTabOrderAndKeepsToTheBottomLeft)
{
    EXPECT_EQ(Dist().btChart->text(), "&Grafikon");
    EXPECT_EQ(Dist().btChart->geometry(), QRect(10, 360, 80, 25));
    EXPECT_EQ(AccessibleName(Dist().btChart), "Grafikon");

    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ASSERT_EQ(QApplication::focusWidget(), Dist().btBecsuk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Dist().btChart);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Dist().sgEloszlasok);

    Dist().resize(500, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dist().btChart->geometry(), QRect(10, 560, 80, 25));
    EXPECT_EQ(Dist().btBecsuk->geometry(), QRect(420, 560, 70, 25));
}

TEST_F(Grafikon, TheButtonShowsTheChartWhichOnlyItsOwnCloseBoxHides)
{
    // Not made before it is first shown.
    EXPECT_EQ(TheChart(), nullptr);

    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(QApplication::activeWindow(), &Chart());
    EXPECT_EQ(Chart().windowTitle(), "Eloszlások grafikonja");
    EXPECT_EQ(Chart().size(), QSize(640, 440));
    EXPECT_LT(Chart().minimumSize().width(), 640);
    EXPECT_GT(Chart().maximumSize().width(), 640);

    // "&Becsuk" hides the distribution window only.
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::keyClick(&Dist(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return !Dist().isVisible(); }));
    EXPECT_TRUE(Chart().isVisible());

    // Its close box hides it, keeps it and ends nothing.
    const QPointer<ChartWindow> chart = &Chart();
    QTimer::singleShot(0, &Chart(), [this] { Chart().close(); });
    QTimer::singleShot(200, &Chart(), [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_FALSE(Chart().isVisible());
    EXPECT_TRUE(chart);
    EXPECT_TRUE(Main().isVisible());

    // Shown again by Alt+G, as the active window.
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::keyClick(&Dist(), Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Chart()));
}

TEST_F(Grafikon, ClosingTheMainWindowEndsTheProgramWithTheChartOpen)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    QTimer::singleShot(0, &Main(), [this] { Main().close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

// --- Which orders it shows -----------------------------------------------------------

TEST_F(Grafikon, TheSelectorFollowsNewOrdersUntilTheUserPicksOne)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Orders(), Numbers(1, 1) + Numbers(2, LargestLimitOrder));

    ConfirmAndSettle("3");
    EXPECT_EQ(Orders(), Numbers(1, 3) + Numbers(4, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "3");
    ConfirmAndSettle("5");
    EXPECT_EQ(Orders(), Numbers(1, 5) + Numbers(6, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "5");
    EXPECT_TRUE(EgyRendTitle().startsWith("N = 5: 120 permutáció"));

    SelectOrder(2);
    EXPECT_EQ(Chart().cbOrder->currentText(), "2");
    EXPECT_TRUE(EgyRendTitle().startsWith("N = 2: 2 permutáció"));

    // Later orders join the list; the choice stays, also through the next
    // activation's order 1 and through orders that arrive while hidden.
    ConfirmAndSettle("7");
    EXPECT_EQ(Orders(), Numbers(1, 7) + Numbers(8, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "2");
    Chart().close();
    ConfirmAndSettle("9");
    Chart().show();
    EXPECT_EQ(Orders(), Numbers(1, 9) + Numbers(10, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "2");
    EXPECT_EQ(Chart().DefaultFileName(), "Grafikon.2.png");
    EXPECT_TRUE(EgyRendTitle().startsWith("N = 2: 2 permutáció"));
}

TEST_F(Grafikon, AHiddenChartOnlyKeepsTheOrdersAndBuildsThemWhenShown)
{
    Start();
    Confirm("10");
    QCoreApplication::processEvents();
    // Nothing was built: the orders are only recorded.
    EXPECT_EQ(TheChart(), nullptr);
    EXPECT_EQ(TheWindows().HandedOrders().Count(), 10);

    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Orders(), Numbers(1, 10) + Numbers(11, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "10");
    EXPECT_EQ(Bars(*Chart().cvOneOrder)->count(), 46);
}

TEST_F(Grafikon, AVisibleChartIsDrawnOnceAsTheHandlerEndsHoweverItEnds)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    ReturnToMainWindow();
    QBarSet* bars = Bars(*Chart().cvOneOrder);
    int draws = 0;
    QObject::connect(bars, &QBarSet::valuesAdded, bars, [&] { ++draws; });

    // Orders 2..6 in one run, drawn once, before the event loop has run again.
    Confirm("6");
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Orders(), Numbers(1, 6) + Numbers(7, LargestLimitOrder));
    EXPECT_EQ(bars->count(), 16);

    // A failure at order 8's files ends the next run: while its box is up,
    // the chart already shows orders 7 and 8.
    WriteFile("Gyakorisag.8", "old\r\n");
    MakeReadOnly("Gyakorisag.8");
    QStringList ordersDuringTheBox;
    QString titleDuringTheBox;
    boxes.whileShown = [&] {
        ordersDuringTheBox = Orders();
        titleDuringTheBox = EgyRendTitle();
    };
    Confirm("9");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(ordersDuringTheBox, Numbers(1, 8) + Numbers(9, LargestLimitOrder));
    EXPECT_TRUE(titleDuringTheBox.startsWith("N = 8: 40320 permutáció")) << titleDuringTheBox.toStdString();
    EXPECT_EQ(draws, 2);
}

TEST_F(Grafikon, AnOrderHandedOverAgainUnchangedLeavesTheChartAsItIs)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    QBarSet* bars = Bars(*Chart().cvOneOrder);
    int changes = 0;
    QObject::connect(bars, &QBarSet::valuesAdded, bars, [&] { ++changes; });

    // The next activation hands order 1 over again, and confirming 4 once
    // more brings orders 2..4 back with the same counts.
    ConfirmAndSettle("4");
    EXPECT_EQ(changes, 0);
    TheWindows().HandOver(4, known::Distribution(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1) << "a changed distribution is drawn";
    EXPECT_DOUBLE_EQ(bars->at(1), 2 / 24.0);
}

TEST_F(Grafikon, AnOrderWhoseFilesFailIsChartedAllTheSame)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    WriteFile("Eloszlas.3", "old\r\n");
    MakeReadOnly("Eloszlas.3");
    ConfirmAndSettle("3");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(Orders(), Numbers(1, 3) + Numbers(4, LargestLimitOrder));
    EXPECT_EQ(FileText("Eloszlas.3"), "old\r\n");
}

// --- Screen readers ------------------------------------------------------------------------

TEST_F(Grafikon, EveryControlIsNamedForScreenReaders)
{
    OpenChartFor("3");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AccessibleName(&Chart()), "Eloszlások grafikonja");
    EXPECT_EQ(AccessibleName(Chart().rbOneOrder), "Egy rend");
    EXPECT_EQ(AccessibleName(Chart().rbAllOrders), "Összes rend, standardizálva");
    // Named by its label's text, also on Unix (where Qt would name it by
    // its choice), and related to the label as its buddy.
    EXPECT_EQ(Chart().cbOrder->accessibleName(), "N:");
    EXPECT_EQ(AccessibleName(Chart().cbOrder), "N:");
    EXPECT_EQ(Chart().lbOrder->buddy(), Chart().cbOrder);
    bool labelled = false;
    for (const auto& [other, relation] :
         QAccessible::queryAccessibleInterface(Chart().cbOrder)->relations(QAccessible::Label))
        labelled = labelled || other->object() == Chart().lbOrder;
    EXPECT_TRUE(labelled);
    EXPECT_EQ(AccessibleName(Chart().btSave), "Mentés...");
    EXPECT_EQ(Chart().btSave->text(), "&Mentés...");
    EXPECT_EQ(AccessibleName(Chart().cvOneOrder), "Egy rend");
    EXPECT_EQ(AccessibleName(Chart().cvAllOrders), "Összes rend, standardizálva");
    // The charts' descriptions are their titles, figures included.
    EXPECT_TRUE(Chart().cvOneOrder->accessibleDescription().startsWith("N = 3: 6 permutáció, átlag 1,5, szórás 0,957"));
    EXPECT_FALSE(Chart().cvAllOrders->accessibleDescription().isEmpty());
}
