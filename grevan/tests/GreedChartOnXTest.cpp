// The chart window on a real X server, with a window manager and without:
// opened from the walk's box while the box waits, it is shown within the
// screen, takes the keyboard and a real key press reaches it; the box
// stays the modal window, its OK ends the run, and the chart goes with it. What the server
// shows is read from the server itself (XServerProbe).
#include "GreedChartWindow.h"

#include "GuiTestSupport.h"
#include "RunWindow.h"
#include "XServerProbe.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A ring of five vertices and the end triple: a box, and a circle view.
QByteArray SmallRing()
{
    return "1 2 1\n2 3 1\n3 4 1\n4 5 1\n5 1 1\n";
}

TEST(GreedChartOnX, OpensFromTheBoxWithinTheScreenTakesTheKeysAndGoesWithTheBox)
{
    RunFolder folder;
    folder.WriteGraph(SmallRing());
    QPointer<GreedChartWindow> chart;
    ServerView seen;
    bool focused = false;
    bool keyReached = false;
    bool boxStillModal = false;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&](QDialog& box) {
        auto* button = box.findChild<QPushButton*>(QStringLiteral("extraButton"));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        chart = box.findChild<GreedChartWindow*>();
        ASSERT_TRUE(chart);
        ASSERT_TRUE(QTest::qWaitFor([&] { return chart && ViewOf(*chart).viewable; }, 5000));
        focused = QTest::qWaitFor([&] { return chart && HasKeyboardFocus(*chart); }, 5000);
        if (!chart)
            return;
        seen = ViewOf(*chart);
        // A real Right arrow, through the server: from the first view button
        // to the next one.
        auto* steps = chart->findChild<QRadioButton*>(QStringLiteral("stepsButton"));
        auto* graph = chart->findChild<QRadioButton*>(QStringLiteral("graphButton"));
        steps->setFocus();
        XKeys(QStringLiteral("key"), QStringLiteral("Right"));
        keyReached = QTest::qWaitFor([graph] { return graph->isChecked(); }, 3000);
        boxStillModal = QApplication::activeModalWidget() == &box;
    });
    const ProgramEnd end = RunWholeProgram();
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.code, 0);
    EXPECT_TRUE(focused) << "the chart never had the keyboard";
    EXPECT_TRUE(seen.viewable);
    EXPECT_TRUE(QRect(QPoint(), DesktopSize()).contains(seen.Outer()))
        << seen.Outer().x() << "," << seen.Outer().y() << " " << seen.Outer().width() << "x" << seen.Outer().height();
    EXPECT_TRUE(keyReached) << "a real key press did not reach the chart";
    EXPECT_TRUE(boxStillModal);
    EXPECT_TRUE(chart.isNull()) << "the chart outlived its box";
}

} // namespace
