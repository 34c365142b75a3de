// The chart window through its real widgets on the offscreen platform: the
// button of the distribution window, which orders the chart shows, its
// series against the known distributions in both views, the rendered
// picture, the palettes, the axes' numbers, saving and screen-reader names.
#include "ChartWindowFixture.h"

#include "ChartPicture.h"
#include "ChartReference.h"
#include "ChartWindow.h"
#include "DistributionChart.h"
#include "EloszlasAblak.h"
#include "FileReplace.h"
#include "FoAblak.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "TestSupport.h"
#include "ThemeColours.h"

#include <QAccessible>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGraphicsTextItem>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

using kalvo_test::PrintTo;

namespace {

namespace ref = chart_reference;
using theme_colours::Contrast;

// Gives the first series of that name in the order the chart holds them, or nullptr. The tests use
// the nullptr too: order 1 must have no line in the standardised view.
QAbstractSeries* SeriesNamed(const QChartView& view, const QString& name)
{
    for (QAbstractSeries* series : view.chart()->series()) {
        if (series->name() == name)
            return series;
    }
    return nullptr;
}

// Gives nullptr both when no series has the name and when the one found is not a line, so a test
// that expects a line asserts on the result before using it.
QLineSeries* LineNamed(const QChartView& view, const QString& name)
{
    return qobject_cast<QLineSeries*>(SeriesNamed(view, name));
}

// The bar series of view "Egy rend" and its one bar set.
QBarSeries* BarSeries(const QChartView& view)
{
    for (QAbstractSeries* series : view.chart()->series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            return bars;
    }
    return nullptr;
}

// The set stays the same object while the chart is redrawn; tests connect to its valuesAdded
// signal once and count redraws through it. The result is nullptr without a bar series, and also
// for a series without sets, since value(0) on an empty list gives a null pointer.
QBarSet* Bars(const QChartView& view)
{
    QBarSeries* series = BarSeries(view);
    return series ? series->barSets().value(0) : nullptr;
}

// Asks the accessibility interface instead of reading the widget's accessibleName property, which
// may be empty while Qt derives a name from the widget's text. The derived name has no mnemonic
// mark: "&Grafikon" is read as "Grafikon".
QString AccessibleName(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Fixture of the tests on the chart window. A failed ASSERT inside a helper returns from that
// helper only, so a test checks HasFatalFailure() after calling one and stops there; without that
// it would go on with a chart that may not be open.
class Grafikon : public ChartWindows {
protected:
    // Saves through the dialog under the name of a file that stands, with Yes
    // to the question whether to replace it (a box of OK alone gets OK), and
    // expects the chart's warning after the question: what that showed.
    void SaveOverExpectingAWarning(const QString& name, const char* warning, SeenErrorBox& shown)
    {
        // The answer has to be set and the dialog's answerer made before the click, because the
        // click returns only when the dialog and both boxes are done. The warning comes back
        // through the parameter since ASSERT macros need a function that returns void.
        boxes.answer = QMessageBox::Yes;
        SaveDialogAnswerer dialog(name);
        QTest::mouseClick(Chart().btSave, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered);
        ASSERT_EQ(boxes.seen.size(), 2u) << "the question to replace, then the " << warning;
        shown = boxes.seen.back();
        EXPECT_EQ(shown.title, "Eloszlások grafikonja");
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
    }

    // Confirms text in the main window, then lets the chart catch up as the
    // event loop does once the handler has returned.
    void ConfirmAndSettle(const QString& text)
    {
        // Confirming needs the main window in front, which opening the chart took away. The events
        // are processed last, so that a redraw put off to the event loop is done before the caller
        // looks at the chart.
        ReturnToMainWindow();
        Confirm(text);
        QCoreApplication::processEvents();
    }

    // The selector's orders: those of the record, then the core's above the
    // largest of them (ChartLimitViewsTest).
    QStringList Orders() const
    {
        // Read from the combo box itself, in its order, so a comparison with Numbers(1, 3) +
        // Numbers(4, LargestLimitOrder) also finds duplicates, gaps and a wrong order.
        QStringList orders;
        for (int i = 0; i < Chart().cbOrder->count(); ++i)
            orders << Chart().cbOrder->itemText(i);
        return orders;
    }

    // The title of view "Egy rend", as a screen reader reads it: the first
    // line of the chart's description.
    QString EgyRendTitle() const
    {
        return Chart().cvOneOrder->accessibleDescription().section(QLatin1Char('\n'), 0, 0);
    }
};

// The names in the working folder apart from the distribution files.
std::set<std::string> PicturesInWorkingFolder()
{
    // Erasing a name that is not there does nothing, so this works whichever distribution files a
    // test has made. What is left also shows a temporary file that a save forgot.
    std::set<std::string> names = NamesInWorkingFolder();
    for (const std::string& distributionFile : AllDistributionFileNames())
        names.erase(distributionFile);
    return names;
}

// Both ends are included: Numbers(1, 3) gives "1", "2", "3". With from above to the list is empty.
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

    // Focus is checked only once the window is active, because QApplication::focusWidget() gives
    // nullptr while no window of the program has the focus.
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ASSERT_EQ(QApplication::focusWidget(), Dist().btBecsuk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Dist().btChart);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Dist().sgEloszlasok);

    // The button keeps its distance to the bottom left corner: 600 - 560 leaves 40 pixels below
    // its top edge, and x stays 10. "Becsuk" follows the right edge instead, 500 - (420 + 70) = 10
    // pixels from it.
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
    // The two bounds together show that the window can be resized both ways; a fixed size would
    // have 640 as its minimum and its maximum.
    EXPECT_LT(Chart().minimumSize().width(), 640);
    EXPECT_GT(Chart().maximumSize().width(), 640);

    // "&Becsuk" hides the distribution window only.
    Dist().activateWindow();
    // The Alt shortcut reaches the button only in the active window, and the chart took the
    // activation when it opened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::keyClick(&Dist(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return !Dist().isVisible(); }));
    EXPECT_TRUE(Chart().isVisible());

    // Its close box hides it, keeps it and ends nothing.
    const QPointer<ChartWindow> chart = &Chart();
    // Closing has to happen inside a running event loop, since only there could it end the
    // program. If it did, exec() would return 0 before the second timer's exit(7); the 7 shows
    // that the loop was still running 200 ms later. The QPointer would turn null if closing
    // deleted the window.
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

// Qt by itself quits when the last window closes, and here the chart is still open when the main
// window goes. So the 0 from exec() shows that closing the main window ends the program on its
// own.
TEST_F(Grafikon, ClosingTheMainWindowEndsTheProgramWithTheChartOpen)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    QTimer::singleShot(0, &Main(), [this] { Main().close(); });
    // Without the watchdog a program that did not end would hang the test run. Its 99 differs from
    // the expected 0, and as a local object the timer dies with the test, so it cannot fire into a
    // later one.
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

    // Until the user picks, the selector moves to the largest order handed over: 3 after this run,
    // 5 after the next. The list above it shrinks by the same orders, so no number appears twice.
    ConfirmAndSettle("3");
    EXPECT_EQ(Orders(), Numbers(1, 3) + Numbers(4, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "3");
    ConfirmAndSettle("5");
    EXPECT_EQ(Orders(), Numbers(1, 5) + Numbers(6, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "5");
    EXPECT_TRUE(EgyRendTitle().startsWith("N = 5: 120 permutáció"));

    // This is the user's own pick. From here on the selector, the title and the default file name
    // have to stay at 2, whatever orders arrive.
    SelectOrder(2);
    EXPECT_EQ(Chart().cbOrder->currentText(), "2");
    EXPECT_TRUE(EgyRendTitle().startsWith("N = 2: 2 permutáció"));

    // Later orders join the list; the choice stays, also through the next
    // activation's order 1 and through orders that arrive while hidden.
    ConfirmAndSettle("7");
    EXPECT_EQ(Orders(), Numbers(1, 7) + Numbers(8, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "2");
    // The order 9 run happens while the window is hidden, so its orders can reach the list only
    // when the window is shown again. Showing must add 8 and 9 without dropping the pick.
    Chart().close();
    ConfirmAndSettle("9");
    Chart().show();
    EXPECT_EQ(Orders(), Numbers(1, 9) + Numbers(10, LargestLimitOrder));
    EXPECT_EQ(Chart().cbOrder->currentText(), "2");
    EXPECT_EQ(Chart().DefaultFileName(), "Grafikon.2.png");
    EXPECT_TRUE(EgyRendTitle().startsWith("N = 2: 2 permutáció"));
}

// The orders are recorded outside the chart window, which does not exist yet when 10 is confirmed.
// Opening it later has to build the chart from that record alone.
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
    // Order 10 has a bar for each k from 0 to 10 * 9 / 2 = 45, which makes 46.
    EXPECT_EQ(Bars(*Chart().cvOneOrder)->count(), 46);
}

// Handing over orders must not draw each of them, yet the drawing must not wait for the event loop
// either. The test therefore calls Confirm directly, without processing events, and looks at once.
TEST_F(Grafikon, AVisibleChartIsDrawnOnceAsTheHandlerEndsHoweverItEnds)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    ReturnToMainWindow();
    QBarSet* bars = Bars(*Chart().cvOneOrder);
    int draws = 0;
    // The set emits valuesAdded once for each call that appends a list of values, so the counter
    // tells how often the bars were filled again.
    QObject::connect(bars, &QBarSet::valuesAdded, bars, [&] { ++draws; });

    // Orders 2..6 in one run, drawn once, before the event loop has run again.
    Confirm("6");
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Orders(), Numbers(1, 6) + Numbers(7, LargestLimitOrder));
    // Order 6 has 6 * 5 / 2 + 1 = 16 values of k.
    EXPECT_EQ(bars->count(), 16);

    // A failure at order 8's files ends the next run: while its box is up,
    // the chart already shows orders 7 and 8.
    WriteFile("Gyakorisag.8", "old\r\n");
    // The read-only file makes the run stop at order 8, before 9 is reached. Orders 7 and 8 have
    // been handed over by then, so the list must end the record at 8 while 9 still stands among
    // the orders above it.
    MakeReadOnly("Gyakorisag.8");
    QStringList ordersDuringTheBox;
    QString titleDuringTheBox;
    // The callback runs while the error box is up, so what it stores is the state the user sees
    // behind the box. Reading the chart after Confirm returns could not tell whether it was drawn
    // before the box or only after it.
    boxes.whileShown = [&] {
        ordersDuringTheBox = Orders();
        titleDuringTheBox = EgyRendTitle();
    };
    Confirm("9");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(ordersDuringTheBox, Numbers(1, 8) + Numbers(9, LargestLimitOrder));
    EXPECT_TRUE(titleDuringTheBox.startsWith("N = 8: 40320 permutáció")) << titleDuringTheBox.toStdString();
    // One draw for the first run and one for the failed run: showing the chart before the box must
    // not be followed by a second drawing as the handler ends.
    EXPECT_EQ(draws, 2);
}

// An order that comes again with equal counts must cost no redraw, while one whose counts differ
// must be drawn, so the comparison has to be of the counts and not just of the order's number.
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
    // A made-up change: order 4 gets the counts of order 3, which are 1, 2, 2, 1. The bars are
    // still divided by 4! = 24, so the bar at k = 1 becomes 2/24, where order 4's own count of 3
    // would give 3/24.
    TheWindows().HandOver(4, known::Distribution(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1) << "a changed distribution is drawn";
    EXPECT_DOUBLE_EQ(bars->at(1), 2 / 24.0);
}

// The chart takes its numbers from the computed distribution and not from the files, so a failed
// write may cost an error box but not an order in the chart.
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

// --- The series against the distributions ----------------------------------------

struct OrderRow {
    std::string name;
    int N;
};

class GrafikonSeries : public Grafikon, public testing::WithParamInterface<OrderRow> {};

// The chart holds orders 1 to 10 for each parameter and only the selection changes. So the
// standardised view can be checked for the full set each time, while the bars and the curve belong
// to order N alone.
TEST_P(GrafikonSeries, BothViewsFollowTheDistribution)
{
    const int N = GetParam().N;
    const auto n = static_cast<std::size_t>(N);
    const double permutations = ref::Permutations(N);
    // The rows are indexed by the order itself, so row N holds d(N, k) for k = 0 to N(N - 1)/2.
    // at() throws if the table has no such row, instead of reading past its end.
    const std::vector<std::int32_t>& counts = known::MahonianRows.at(n);
    const double mean = ref::Mean(N);
    const double sigma = ref::Deviation(N);
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    SelectOrder(N);
    ASSERT_EQ(Chart().cbOrder->currentText(), QString::number(N));
    EXPECT_EQ(Chart().ShownOrder(), N);

    // View "Egy rend": a bar d(N, k)/N! at every k.
    const QChartView& one = *Chart().cvOneOrder;
    QBarSet* bars = Bars(one);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), static_cast<int>(counts.size()));
    for (std::size_t k = 0; k < counts.size(); ++k)
        EXPECT_DOUBLE_EQ(bars->at(static_cast<int>(k)), counts[k] / permutations) << "k = " << k;

    // The normal density over the bars' span, where there is a deviation.
    QLineSeries* curve = LineNamed(one, "Normális sűrűség");
    ASSERT_NE(curve, nullptr);
    // Order 1 has one permutation and one bar at k = 0, so its deviation is 0 and the density
    // would divide by zero. The curve then stays in the chart as an empty, hidden series, and its
    // legend entry has to be hidden with it.
    if (N == 1) {
        EXPECT_TRUE(curve->points().isEmpty());
        EXPECT_FALSE(curve->isVisible());
        for (QLegendMarker* marker : one.chart()->legend()->markers(curve))
            EXPECT_FALSE(marker->isVisible());
    } else {
        const QList<QPointF> points = curve->points();
        ASSERT_GE(points.size(), 50);
        // The curve runs from half a bar before the first k to half a bar after the last. For N =
        // 3 there are 4 bars at k = 0 to 3, so it goes from -0.5 to 3.5.
        EXPECT_DOUBLE_EQ(points.front().x(), -0.5);
        EXPECT_DOUBLE_EQ(points.back().x(), counts.size() - 0.5);
        for (const QPointF& p : points) {
            const double expected =
                std::exp(-std::pow((p.x() - mean) / sigma, 2) / 2) / (sigma * std::sqrt(2 * std::numbers::pi));
            EXPECT_NEAR(p.y(), expected, 1e-12) << "x = " << p.x();
        }
        EXPECT_TRUE(curve->isVisible());
    }
    // A screen reader reads the title and what is drawn.
    QString description = QString::fromStdString(ChartTitle(static_cast<std::uint8_t>(N), known::Distribution(N), ","))
                          + QStringLiteral("\nRelatív gyakoriság: %1 pont").arg(counts.size());
    // The hidden curve of order 1 must not be read out, so the line about it is expected from
    // order 2 on.
    if (N > 1)
        description += QStringLiteral("\nNormális sűrűség: %1 pont").arg(curve->count());
    EXPECT_EQ(one.accessibleDescription(), description);
    EXPECT_EQ(Chart().DefaultFileName(), QStringLiteral("Grafikon.%1.png").arg(N));

    // View "Összes rend, standardizálva": order N at ((k - mean)/sigma, sigma d/N!).
    QTest::mouseClick(Chart().rbAllOrders, Qt::LeftButton);
    EXPECT_EQ(Chart().swViews->currentWidget(), Chart().cvAllOrders);
    EXPECT_FALSE(Chart().cbOrder->isEnabled());
    EXPECT_EQ(Chart().DefaultFileName(), "Grafikon.png");
    const QChartView& all = *Chart().cvAllOrders;
    QLineSeries* line = LineNamed(all, QStringLiteral("N = %1").arg(N));
    // Without a deviation nothing can be standardised, so order 1 has no line here at all, unlike
    // in the other view, where its curve is present but empty. The rest of the test needs the line
    // and is skipped.
    if (N == 1) {
        EXPECT_EQ(line, nullptr);
        return;
    }
    ASSERT_NE(line, nullptr);
    QString allDescription = QStringLiteral("A standardizált eloszlások és a standard normális sűrűség");
    for (int order = 2; order <= 10; ++order)
        allDescription += QStringLiteral("\nN = %1: %2 pont").arg(order).arg(order * (order - 1) / 2 + 1);
    allDescription += QStringLiteral("\nStandard normális sűrűség: %1 pont")
                          .arg(LineNamed(all, "Standard normális sűrűség")->count());
    EXPECT_EQ(all.accessibleDescription(), allDescription);
    const QList<QPointF> points = line->points();
    ASSERT_EQ(points.size(), static_cast<qsizetype>(counts.size()));
    // Dividing x by sigma squeezes the points to a spacing of 1/sigma, and multiplying y by sigma
    // keeps the area at 1, so that all orders compare with the same standard normal. For N = 3
    // with mean 1.5 and sigma 0.957, k = 0 lies at x = -1.567 and y = 0.957 * 1/6 = 0.160.
    for (std::size_t k = 0; k < counts.size(); ++k) {
        EXPECT_NEAR(points[static_cast<qsizetype>(k)].x(), (k - mean) / sigma, 1e-12) << "k = " << k;
        EXPECT_NEAR(points[static_cast<qsizetype>(k)].y(), sigma * counts[k] / permutations, 1e-12) << "k = " << k;
    }
}

std::vector<OrderRow> OrderRows()
{
    std::vector<OrderRow> rows;
    for (int N = 1; N <= 10; ++N)
        rows.push_back({.name = "N" + std::to_string(N), .N = N});
    return rows;
}
INSTANTIATE_TEST_SUITE_P(Orders, GrafikonSeries, testing::ValuesIn(OrderRows()), kalvo_test::RowName{});

// The chart is made without a curve (order 1 has none) and first shown at
// order 10: the curve's legend entry comes back with its label, beside the
// bars' own.
TEST_F(Grafikon, TheCurvesLegendEntryComesBackBesideTheBars)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    QCoreApplication::processEvents();
    QChartView& one = *Chart().cvOneOrder;
    one.grab(); // lays the scene out as drawing it does

    QList<QRectF> labels;
    for (const QString& name : {QStringLiteral("Relatív gyakoriság"), QStringLiteral("Normális sűrűség")}) {
        SCOPED_TRACE(name.toStdString());
        QGraphicsTextItem* label = nullptr;
        // Graphics items are not QObjects by themselves, hence dynamic_cast and not qobject_cast.
        // The ancestor check keeps to the legend's own labels, in case the same words stand
        // elsewhere in the scene.
        for (QGraphicsItem* item : one.scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (text && text->toPlainText() == name && one.chart()->legend()->isAncestorOf(text))
                label = text;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        // Taken in scene coordinates, since the two labels have different parents and their own
        // rectangles could not be compared.
        labels << label->sceneBoundingRect();
    }
    EXPECT_FALSE(labels[0].intersects(labels[1])) << "the two legend labels overlap";
}

// The order of the series counts twice: it is the order of the legend entries, and later series
// are painted over earlier ones, so the standard normal has to be the last to stay visible.
TEST_F(Grafikon, TheStandardisedViewListsTheOrdersInTurnUnderTheStandardNormal)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(Chart().rbAllOrders, Qt::LeftButton);

    QStringList names;
    for (QAbstractSeries* series : Chart().cvAllOrders->chart()->series())
        names << series->name();
    QStringList expected;
    for (int N = 2; N <= 10; ++N)
        expected << QStringLiteral("N = %1").arg(N);
    expected << "Standard normális sűrűség";
    EXPECT_EQ(names, expected);

    // Nine different colours, one for each order.
    QSet<QRgb> colours;
    // rgb() leaves out the pen's other properties, so nine entries in the set mean nine colours
    // that differ in themselves.
    for (int N = 2; N <= 10; ++N)
        colours.insert(LineNamed(*Chart().cvAllOrders, QStringLiteral("N = %1").arg(N))->pen().color().rgb());
    EXPECT_EQ(colours.size(), 9);

    const QList<QPointF> normal = LineNamed(*Chart().cvAllOrders, "Standard normális sűrűség")->points();
    // The sampled curve needs enough points to look smooth. For order 10 the mean is 45/2 = 22.5
    // and the variance 31.25, so its outermost points lie at about -4.02 and 4.02, and the normal
    // curve has to reach beyond both.
    ASSERT_GE(normal.size(), 50);
    // It reaches past the farthest point of order 10, (0 - 22.5)/sqrt(31.25).
    EXPECT_LT(normal.front().x(), -22.5 / std::sqrt(31.25));
    EXPECT_GT(normal.back().x(), 22.5 / std::sqrt(31.25));
    for (const QPointF& p : normal)
        EXPECT_NEAR(p.y(), ref::Density(p.x()), 1e-15) << "z = " << p.x();
}

// --- The picture, the palettes and the numbers -------------------------------------

TEST_F(Grafikon, TheRenderedChartShowsBarsInThePlotArea)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    QChartView& view = *Chart().cvOneOrder;
    // grab() gives device pixels, while the chart's positions are in logical ones; at a scale of 2
    // the picture has twice the view's width and height. Positions are therefore multiplied by the
    // ratio before a pixel is read.
    const QImage image = view.grab().toImage();
    ASSERT_EQ(image.size(), view.size() * view.devicePixelRatio());
    QChart& chart = *view.chart();
    const QRectF plot = chart.plotArea();
    ASSERT_GT(plot.width(), 300);

    // The middle of the bars of k = 22 (0.069) and k = 10 (0.006) is bar
    // colour; the plot's background shows above them and far out at k = 44.
    QBarSeries* barSeries = BarSeries(view);
    ASSERT_NE(barSeries, nullptr);
    QBarSet* bars = Bars(view);
    // Turns a point in the axes' values into the picture's colour there. The check against the
    // plot area keeps a point that lies beyond an axis' range from being compared with the colour
    // of something outside.
    auto pixel = [&](double k, double y) {
        const QPointF at = chart.mapToPosition(QPointF(k, y), barSeries);
        EXPECT_TRUE(plot.contains(at)) << k << ", " << y;
        return image.pixelColor((at * view.devicePixelRatio()).toPoint());
    };
    // Half of a bar's height is well inside it, away from its smoothed edges. The third point is 8
    // per cent above the bar: 0.069 * 1.08 = 0.0745 also clears the normal density, whose peak is
    // 1/(5.59 * sqrt(2 pi)) = 0.0714.
    EXPECT_EQ(pixel(22, bars->at(22) / 2), bars->color());
    EXPECT_EQ(pixel(10, bars->at(10) / 2), bars->color());
    EXPECT_NE(pixel(22, bars->at(22) * 1.08), bars->color());
    EXPECT_EQ(pixel(44, 0.045), chart.backgroundBrush().color());
}

// Qt Charts shortens or drops axis labels that find no room, so the smallest window is where
// numbers would be lost. Each order is looked at because its numbers differ in length and count.
TEST_F(Grafikon, AtItsSmallestSizeEveryAxisNumberAndEveryTextShowsWhole)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    ShrinkToTheSmallest();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_LT(Chart().width(), 640);
    ASSERT_LT(Chart().height(), 440);

    for (int N = 1; N <= 10; ++N) {
        SelectOrder(N);
        QCoreApplication::processEvents();
        ASSERT_EQ(Chart().ShownOrder(), N);
        const QStringList numbers = NumberTexts(*Chart().cvOneOrder);
        // An axis that dropped its numbers would have none to be cut and would pass the next
        // check, so a least number of them is required first.
        EXPECT_GE(numbers.size(), 4) << "order " << N << " shows too few axis numbers";
        EXPECT_EQ(CutTexts(*Chart().cvOneOrder), QStringList()) << "order " << N;
    }
    QTest::mouseClick(Chart().rbAllOrders, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_GE(NumberTexts(*Chart().cvAllOrders).size(), 10);
    EXPECT_EQ(CutTexts(*Chart().cvAllOrders), QStringList());
}

TEST_F(Grafikon, UnderAThemesLargeFontTheChartWritesInTheProgramsFamilyAtTheThemesSizeAndCutsNothing)
{
    // A platform theme replaces the application's font once the program
    // runs; Qt Charts would write in it. The chart takes its size, not its
    // family.
    struct FontBack {
        // Restores the font when the test leaves the block by any way, a failed ASSERT included; a
        // plain call at the end would be skipped then and the large font would reach later tests.
        // The copy is taken here, before setFont below changes it.
        QFont saved = QApplication::font();
        ~FontBack() { QApplication::setFont(saved); }
    } back;
    QFont large("DejaVu Serif");
    large.setPointSize(16);
    QApplication::setFont(large);
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    // Asks for less than the window allows, so it ends at its minimum size, which has to grow with
    // the font for the texts to fit.
    Chart().resize(1, 1);
    for (QRadioButton* choice : {Chart().rbOneOrder, Chart().rbAllOrders}) {
        QTest::mouseClick(choice, Qt::LeftButton);
        QCoreApplication::processEvents();
        QChartView* view = qobject_cast<QChartView*>(Chart().swViews->currentWidget());
        SCOPED_TRACE(view->objectName().toStdString());
        // Sizes are compared through QFontInfo because QFont::pixelSize() gives -1 for a font
        // whose size was set in points, as this one's was. QFontInfo also tells the family really
        // used and not just the one asked for.
        const int themes = QFontInfo(large).pixelSize();
        EXPECT_GE(QFontInfo(view->chart()->titleFont()).pixelSize(), themes);
        EXPECT_EQ(QFontInfo(view->chart()->legend()->font()).pixelSize(), themes);
        for (QAbstractAxis* axis : view->chart()->axes())
            EXPECT_EQ(QFontInfo(axis->labelsFont()).pixelSize(), themes) << axis->titleText().toStdString();
        for (const QFont& font : {view->chart()->titleFont(), view->chart()->legend()->font()})
            EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
        EXPECT_EQ(CutTexts(*view), QStringList());
    }
}

// A colour scheme and what is expected of it: dark is the result the chart has to reach from the
// two colours, and nothing hands it over to the chart.
struct PaletteRow {
    std::string name;
    QColor window;
    QColor text;
    bool dark;
};

// The palette belongs to the whole application, so the fixture is wrapped in KeepsPalette, whose
// m_saved is the palette that each row's colours are put into. The tests set the colours before
// they open the chart.
class GrafikonPalette : public theme_colours::KeepsPalette<Grafikon>, public testing::WithParamInterface<PaletteRow> {
protected:
    // The application's palette with the row's window and text colours, as
    // a colour scheme gives them.
    void UseTheRowsPalette()
    {
        QApplication::setPalette(theme_colours::SchemePalette(m_saved, GetParam().window, GetParam().text));
    }
};

TEST_P(GrafikonPalette, AxisLabelsAndTitleContrastWithTheBackground)
{
    const PaletteRow& row = GetParam();
    UseTheRowsPalette();
    OpenChartFor("6");
    ASSERT_FALSE(HasFatalFailure());

    for (QRadioButton* choice : {Chart().rbOneOrder, Chart().rbAllOrders}) {
        QTest::mouseClick(choice, Qt::LeftButton);
        QChartView* view = qobject_cast<QChartView*>(Chart().swViews->currentWidget());
        SCOPED_TRACE(view->objectName().toStdString());
        QCoreApplication::processEvents();
        const QImage image = view->grab().toImage();
        // The background as drawn, in the plot area's top-left corner.
        const QPoint corner = view->chart()->plotArea().topLeft().toPoint() + QPoint(3, 3);
        const QColor background = image.pixelColor(corner * view->devicePixelRatio());
        // Lightness runs from 0 to 255 and 128 halves it. The rows lie far from the middle: the
        // light window colour has 239, the dark one (42 + 46) / 2 = 44.
        EXPECT_EQ(background.lightness() < 128, row.dark) << background.name().toStdString();
        EXPECT_EQ(view->chart()->theme(), row.dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
        for (QAbstractAxis* axis : view->chart()->axes()) {
            EXPECT_GE(Contrast(axis->labelsColor(), background), 4.5) << axis->titleText().toStdString();
            EXPECT_GE(Contrast(axis->titleBrush().color(), background), 4.5) << axis->titleText().toStdString();
        }
        EXPECT_GE(Contrast(view->chart()->titleBrush().color(), background), 4.5);
        EXPECT_GE(Contrast(view->chart()->legend()->labelColor(), background), 4.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, GrafikonPalette,
    testing::Values(
        PaletteRow{.name = "Light", .window = QColor(0xEF, 0xEF, 0xEF), .text = Qt::black, .dark = false},
        PaletteRow{.name = "Dark", .window = QColor(0x2A, 0x2A, 0x2E), .text = QColor(0xE8, 0xE8, 0xE8), .dark = true}),
    kalvo_test::RowName{});

// The run from light to dark holds in both palettes, so on a dark background the later orders come
// nearer to it. That is why each line's contrast with the background is checked beside the order
// of the colours.
TEST_P(GrafikonPalette, TheOrdersRunFromLightToDarkUnderTheThickerStandardNormalAndStandOut)
{
    UseTheRowsPalette();
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(Chart().rbAllOrders, Qt::LeftButton);
    QCoreApplication::processEvents();

    const QColor background = Chart().cvAllOrders->chart()->backgroundBrush().color();
    const QPen normal = LineNamed(*Chart().cvAllOrders, "Standard normális sűrűség")->pen();
    EXPECT_GE(Contrast(normal.color(), background), 4.5);
    // Lightness as the contrast with black, which grows with it.
    double previousLightness = 22;
    for (int N = 2; N <= 10; ++N) {
        const QPen pen = LineNamed(*Chart().cvAllOrders, QStringLiteral("N = %1").arg(N))->pen();
        EXPECT_GE(Contrast(pen.color(), background), 3.0) << N;
        EXPECT_LT(Contrast(pen.color(), Qt::black), previousLightness) << N << " is not darker than " << N - 1;
        previousLightness = Contrast(pen.color(), Qt::black);
        // Width sets the normal curve apart even where its colour comes close to that of an
        // order's line.
        EXPECT_GT(normal.widthF(), pen.widthF()) << N;
        EXPECT_NE(pen.color(), normal.color());
    }
    // The standard normal density is drawn last, over the orders.
    EXPECT_EQ(Chart().cvAllOrders->chart()->series().last()->name(), "Standard normális sűrűség");
}

// The separator the program starts with, and the other one, which must then appear in none of the
// axis numbers.
struct SeparatorRow {
    std::string name;
    QString separator;
    QString other;
};

class GrafikonSeparator : public KalvoWindows, public testing::WithParamInterface<SeparatorRow> {
protected:
    // The separator is settled when the program's windows are made, so it has to go to the base
    // class's constructor; setting it in the test's body would be too late. GetParam() can be
    // called this early because it is static and googletest sets the parameter before it makes the
    // fixture.
    GrafikonSeparator() : KalvoWindows(GetParam().separator) {}
};

TEST_P(GrafikonSeparator, AxisNumbersAndTitleUseTheSeparatorOfTheStart)
{
    const SeparatorRow& row = GetParam();
    Start();
    Confirm("5");
    // This fixture does not have the helpers of Grafikon, so it opens the chart directly. Order 5
    // is confirmed before that, so the chart is first built with it.
    TheWindows().ShowChartWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TheChart()));
    for (QRadioButton* choice : {TheChart()->rbOneOrder, TheChart()->rbAllOrders}) {
        QTest::mouseClick(choice, Qt::LeftButton);
        QChartView* view = qobject_cast<QChartView*>(TheChart()->swViews->currentWidget());
        SCOPED_TRACE(view->objectName().toStdString());
        // The chart lays its axes out in steps of the event loop.
        EXPECT_TRUE(WaitUntil([&] { return !NumberTexts(*view).filter(row.separator).isEmpty(); }))
            << NumberTexts(*view).join(' ').toStdString();
        // Checked after the wait on purpose: as long as no numbers are laid out, the filtered list
        // is empty and this would pass without showing anything.
        EXPECT_TRUE(NumberTexts(*view).filter(row.other).isEmpty()) << NumberTexts(*view).join(' ').toStdString();
    }
    // The deviation of order 5 is sqrt(5 * 4 * 15 / 72) = 2.041, a number with a fractional part,
    // so the separator has to show in the title.
    EXPECT_TRUE(TheChart()->cvOneOrder->accessibleDescription().contains("szórás 2" + row.separator + "041"));
}

INSTANTIATE_TEST_SUITE_P(Separators, GrafikonSeparator,
                         testing::Values(SeparatorRow{.name = "Comma", .separator = ",", .other = "."},
                                         SeparatorRow{.name = "Point", .separator = ".", .other = ","}),
                         kalvo_test::RowName{});

// --- Saving ----------------------------------------------------------------------------

TEST_F(Grafikon, SavingOffersTheDefaultNameInTheWorkingFolderAndWritesAPngOfTheChartsSize)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());

    SeenSaveDialog seen;
    // The answerer has to exist before the click, because the click returns only once the dialog
    // has closed. Its look at the dialog is stored in seen and checked afterwards.
    SaveDialogAnswerer dialog("abra.png", seen.Look());
    QTest::mouseClick(Chart().btSave, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(seen.offered, "Grafikon.4.png");
    EXPECT_FALSE(seen.native);
    // Compared with the canonical path, because the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(seen.folderShown, QDir(folder.path()).canonicalPath());

    QImage picture;
    // Naming the format makes loading fail if the file holds something else than a PNG, whatever
    // its extension says.
    ASSERT_TRUE(picture.load("abra.png", "PNG"));
    EXPECT_EQ(picture.size(), Chart().cvOneOrder->size() * Chart().cvOneOrder->devicePixelRatio());
    EXPECT_TRUE(boxes.seen.empty());
    // Written beside and renamed: nothing else is left in the folder.
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"abra.png"}));
}

// The default name offers .png in both views; the SVG comes from the extension of the name typed
// in its place.
TEST_F(Grafikon, TheStandardisedViewSavesAsSvgUnderItsOwnDefaultName)
{
    OpenChartFor("6");
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(Chart().rbAllOrders, Qt::LeftButton);

    // Optional, so that a look that never took place differs from a name field found empty.
    std::optional<QString> offered;
    SaveDialogAnswerer dialog(
        "abra.svg", [&](QFileDialog& d) { offered = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(); });
    QTest::mouseClick(Chart().btSave, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    EXPECT_EQ(offered, "Grafikon.png");
    const std::string svg = FileText("abra.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The viewBox is in the view's logical pixels, without the device pixel ratio. The svg
    // element's own width and height are those of the PNG, so at a scale of 2 the same drawing is
    // shown at twice the size.
    const QSize size = Chart().cvAllOrders->size();
    EXPECT_NE(svg.find(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(size.width()).arg(size.height()).toStdString()),
              std::string::npos);
    EXPECT_TRUE(boxes.seen.empty());
}

// The user agreed to replace the file and it still cannot be written: the old content has to stay,
// no temporary file may be left beside it, and the chart stays open for another try.
TEST_F(Grafikon, AReadOnlyTargetGetsAMessageAndKeepsItsContent)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    WriteFile("Grafikon.4.png", "old picture");
    MakeReadOnly("Grafikon.4.png");
    SeenErrorBox failure;
    SaveOverExpectingAWarning("Grafikon.4.png", "failure", failure);
    ASSERT_FALSE(HasFatalFailure());
    // The folder may be spelt as the test knows it or with its links resolved, and either spelling
    // of the path is accepted.
    EXPECT_TRUE(failure.text.contains(QDir(folder.path()).filePath("Grafikon.4.png"))
                || failure.text.contains(QDir(QDir(folder.path()).canonicalPath()).filePath("Grafikon.4.png")))
        << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains("A hiba oka: hozzáférés megtagadva.")) << failure.text.toStdString();
    // "Access denied" is the text the write error itself carries; the box has to give the reason
    // in Hungarian in its place and not beside it.
    EXPECT_FALSE(failure.text.contains("Access denied")) << "in Hungarian only";
    EXPECT_EQ(FileText("Grafikon.4.png"), "old picture");
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"Grafikon.4.png"}));
    EXPECT_TRUE(Chart().isVisible());
}

// The raster formats the chart can be saved in here: Qt's writers but for
// the icon formats, and among them at least PNG and JPEG.
std::vector<std::string> RasterFormats()
{
    std::vector<std::string> formats;
    // Asked of Qt at run time, since the list depends on the image plugins that are installed. A
    // test that needs a certain format has to check that it is there.
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        if (format != "ico" && format != "cur" && format != "icns")
            formats.push_back(format.toStdString());
    }
    return formats;
}

// What a picture file holds, told from its bytes: the reader's name of its
// format and its size; for an SVG, "svg" and the size it asks to be shown at.
struct Picture {
    QByteArray format;
    QSize size;
};
Picture PictureIn(const QString& fileName)
{
    // The SVG is told by its opening tag and read by the SVG renderer; the other files go to the
    // image reader. A file that cannot be parsed gives "broken svg" or "unreadable", which no
    // expected format equals.
    if (FileText(fileName).find("<svg") != std::string::npos) {
        QSvgRenderer svg(fileName);
        return {svg.isValid() ? "svg" : "broken svg", svg.defaultSize()};
    }
    QImageReader reader(fileName);
    // Without this the reader may go by the extension, and a PNG saved under the name abra.jpg
    // would go unnoticed.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format(); // told before the read moves on
    const QImage image = reader.read();
    return {image.isNull() ? QByteArray("unreadable") : format, image.size()};
}

// Chooses the save dialog's filter whose text begins with `start`, with the
// keyboard, as the user does.
void ChooseFilter(QFileDialog& dialog, const QString& start)
{
    // The combo box goes by the object name that Qt gives it in its own file dialog; a native
    // dialog has no such child.
    auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(filters, nullptr);
    filters->setFocus();
    QTest::keyClick(filters, Qt::Key_Home);
    // Home puts the selection on the first filter, so one pass down sees them all. The index check
    // ends the loop at the last one, and a filter that is missing then fails the assertion below
    // instead of looping for ever.
    while (!filters->currentText().startsWith(start) && filters->currentIndex() + 1 < filters->count())
        QTest::keyClick(filters, Qt::Key_Down);
    ASSERT_TRUE(filters->currentText().startsWith(start)) << start.toStdString();
}

// Saves through SavePicture directly, without the dialog, once for each extension, and tells the
// format from the bytes. The size has to be the same for all, the SVG included, and equal to the
// view's device pixels.
TEST_F(Grafikon, TheExtensionChoosesTheFormatAndEveryPictureHasTheChartsSize)
{
    OpenChartFor("5");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> formats = RasterFormats();
    for (const char* needed : {"png", "jpg", "jpeg"})
        ASSERT_NE(std::find(formats.begin(), formats.end(), needed), formats.end()) << needed;
    const QSize size = Chart().cvOneOrder->size() * Chart().cvOneOrder->devicePixelRatio();

    // The upper-case names show that the extension's case does not matter. They start with another
    // stem, so that they do not fall together with abra.svg or abra.jpg where file names ignore
    // case; the count of files at the end needs distinct names.
    std::vector<std::pair<QString, QByteArray>> cases = {
        {"abra.svg", "svg"}, {"ABRA2.SVG", "svg"}, {"abra2.JPG", "jpeg"}};
    // jpg and jpeg are two extensions of one format, which the reader calls "jpeg", so both expect
    // that name.
    for (const std::string& format : formats)
        cases.emplace_back(QString::fromStdString("abra." + format), format == "jpg" ? "jpeg" : format.c_str());
    for (const auto& [name, format] : cases) {
        SCOPED_TRACE(name.toStdString());
        Chart().SavePicture(name);
        const Picture picture = PictureIn(name);
        EXPECT_EQ(picture.format, format);
        EXPECT_EQ(picture.size, size);
    }
    // A JPEG under its name, not a PNG: the bytes start with JPEG's marker.
    EXPECT_EQ(FileText("abra.jpg").substr(0, 3), "\xFF\xD8\xFF");
    // Only the pictures: each was written beside its name and renamed.
    EXPECT_EQ(PicturesInWorkingFolder().size(), cases.size());
}

// The cases are an extension without a writer, an icon format that the chart does not offer, a
// default name without its .png, where the order's number stands as the extension, and a dot with
// nothing after it. Each is refused before a file is made.
TEST_F(Grafikon, AnExtensionNoWriterKnowsWritesNothing)
{
    OpenChartFor("3");
    ASSERT_FALSE(HasFatalFailure());
    for (const QString& name : {QStringLiteral("abra.xyz"), QStringLiteral("abra.ico"), QStringLiteral("Grafikon.3"),
                                QStringLiteral("abra.")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(Chart().SavePicture(name), UnknownPictureFormat);
    }
    EXPECT_TRUE(PicturesInWorkingFolder().empty());
}

TEST_F(Grafikon, ANameWithoutAnExtensionGetsTheChosenFiltersThroughTheDialog)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    // The start of the filter to choose, the name typed, the file that must come of both, and the
    // format its bytes must have.
    struct Row {
        QString filter;
        QString typed;
        QString written;
        QByteArray format;
    };
    for (const Row& row : {Row{"SVG", "abra", "abra.svg", "svg"}, Row{"JPEG", "kep", "kep.jpg", "jpeg"},
                           Row{"PNG", "rajz", "rajz.png", "png"}}) {
        SCOPED_TRACE(row.typed.toStdString());
        QStringList filters;
        // The callback gets the open dialog, so the filters are read and one is chosen there. A
        // failed ASSERT in ChooseFilter returns from that function only, but it still marks the
        // test as failed.
        SaveDialogAnswerer dialog(row.typed, [&](QFileDialog& d) {
            filters = d.nameFilters();
            ChooseFilter(d, row.filter);
        });
        Chart().activateWindow();
        QTest::mouseClick(Chart().btSave, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered);
        // PNG comes first, as in the default name. A filter with two extensions adds its first
        // one: JPEG makes kep.jpg and not kep.jpeg.
        EXPECT_EQ(filters, QStringList({"PNG-kép (*.png)", "SVG-rajz (*.svg)", "JPEG-kép (*.jpg *.jpeg)"}));
        EXPECT_EQ(PictureIn(row.written).format, row.format);
    }
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"abra.svg", "kep.jpg", "rajz.png"}));
    EXPECT_TRUE(boxes.seen.empty());
}

// The file exists, so the question to replace it comes first and gets Yes; the refusal of the
// extension after it must leave the file as it was.
TEST_F(Grafikon, AnUnknownExtensionGetsAClearMessageAndAnOldFileStays)
{
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    WriteFile("abra.xyz", "old");
    SeenErrorBox message;
    SaveOverExpectingAWarning("abra.xyz", "message", message);
    ASSERT_FALSE(HasFatalFailure());
    const QString path = QDir(QDir(folder.path()).canonicalPath()).filePath("abra.xyz");
    EXPECT_TRUE(message.text.startsWith("A grafikont nem sikerült menteni ide:\n")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains("a program nem ismeri a(z) „.xyz” kiterjesztést")) << message.text.toStdString();
    // The message lists what can be used instead, so the user can correct the name without looking
    // it up.
    EXPECT_TRUE(message.text.contains(".png, .svg, .jpg, .jpeg")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(path) || message.text.contains(QDir(folder.path()).filePath("abra.xyz")))
        << message.text.toStdString();
    EXPECT_EQ(FileText("abra.xyz"), "old");
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"abra.xyz"}));
}

TEST_F(Grafikon, TheSvgIsThePngsPictureAtThePngsSize)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    // Run at a scale too (kalvo_chart_pictures_at_scale_2), where the PNG has
    // the device's pixels.
    if (const QByteArray scale = qgetenv("QT_SCALE_FACTOR"); !scale.isEmpty()) {
        // Makes sure that the scale took effect; otherwise the run at a scale would just repeat
        // the run without one and still pass.
        EXPECT_EQ(Chart().cvOneOrder->devicePixelRatio(), scale.toDouble());
    }
    for (QRadioButton* choice : {Chart().rbOneOrder, Chart().rbAllOrders}) {
        QTest::mouseClick(choice, Qt::LeftButton);
        SCOPED_TRACE(Chart().swViews->currentWidget()->objectName().toStdString());
        Chart().SavePicture("abra.png");
        Chart().SavePicture("abra.svg");
        // Both pictures are brought to the same format without transparency, so that their pixels
        // can be compared channel by channel.
        const QImage png = QImage("abra.png").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(png.isNull());

        // In plain pixels, so that every viewer shows it at that size.
        const std::string svg = FileText("abra.svg");
        EXPECT_NE(
            svg.find(
                QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(png.width()).arg(png.height()).toStdString()),
            std::string::npos)
            << svg.substr(0, 300);
        QSvgRenderer renderer(QStringLiteral("abra.svg"));
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), png.size());
        // librsvg, as the desktop's image viewers and browsers render it (at
        // 96 pixels to the inch).
        if (const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")); !rsvg.isEmpty()) {
            QProcess convert;
            convert.start(rsvg, {QStringLiteral("-o"), QStringLiteral("rsvg.png"), QStringLiteral("abra.svg")});
            // The wait gives false when the program did not start or takes longer than 30 seconds.
            // Its output is removed after the check, so that the second view cannot be judged by
            // the first one's picture.
            ASSERT_TRUE(convert.waitForFinished(30000));
            EXPECT_EQ(QImage("rsvg.png").size(), png.size());
            QFile::remove(QStringLiteral("rsvg.png"));
        } else {
            ADD_FAILURE() << "rsvg-convert is missing (Debian package librsvg2-bin, scripts/setup.sh installs it)";
        }

        // Drawn over white, it shows what the PNG shows, all but the edges
        // that each draws smooth its own way.
        QImage drawn(png.size(), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before anything is drawn on it.
        drawn.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&drawn);
            renderer.render(&painter);
        }
        int differing = 0;
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                const QRgb a = png.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                // Each comparison adds 1 or 0. The three channels' differences are summed and the
                // pixel counts above 96: 33 in each gives 99 and counts, 32 in each gives 96 and
                // does not. Less than one pixel in twenty may differ.
                differing +=
                    std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96;
            }
        }
        EXPECT_LT(differing, png.width() * png.height() / 20);
    }
}

// The pictures are written beside their target and renamed. On Unix a rename asks for rights on
// the folder and not on the file it replaces, so a read-only target has to be refused on its own
// account, in each format's way of writing.
TEST_F(Grafikon, AFailedWriteLeavesTheOldFileInEveryFormat)
{
    OpenChartFor("3");
    ASSERT_FALSE(HasFatalFailure());
    for (const QString& name : {QStringLiteral("abra.png"), QStringLiteral("abra.svg"), QStringLiteral("abra.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        WriteFile(name, "old picture");
        MakeReadOnly(name);
        // Returning without an exception is a failure too, hence the explicit one after the call.
        // The text checked here is the error's own English one; the chart's warning box words it
        // in Hungarian.
        try {
            Chart().SavePicture(name);
            ADD_FAILURE() << "a read-only file was replaced";
        } catch (const FileWriteError& error) {
            EXPECT_STREQ(error.what(), "Access denied");
        }
        EXPECT_EQ(FileText(name), "old picture");
    }
    EXPECT_EQ(PicturesInWorkingFolder(), std::set<std::string>({"abra.jpg", "abra.png", "abra.svg"}));
}

// --- Screen readers ------------------------------------------------------------------------

TEST_F(Grafikon, EveryControlIsNamedForScreenReaders)
{
    // Order 3 gives the description figures that are easy to check by hand: 3! = 6 permutations,
    // mean 3/2 = 1.5, and deviation sqrt(3 * 2 * 11 / 72) = 0.957.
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
    // The combo box may have several relations, so the loop looks for one that leads to the label.
    // It is set by the label's buddy, which also lets the label's shortcut move the focus to the
    // box.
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
    // Only asked to be there; its exact text is checked with the series, in GrafikonSeries.
    EXPECT_FALSE(Chart().cvAllOrders->accessibleDescription().isEmpty());
}
