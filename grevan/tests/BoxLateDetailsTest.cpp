// A box's late details, through the real widgets on the offscreen platform:
// computed off the box's thread, they join the details once ready while the
// box answers, and closing the box stops their computation.
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

// Late details are computed off the box's thread once it is painted: the
// box is up and answers (its details open and close) while they are being
// computed, and they join its details, after a line feed, when ready.
TEST(LateDetails, JoinOnceReadyWhileTheBoxAnswers)
{
    std::atomic<bool> release = false;
    std::atomic<bool> started = false;
    bool shownWhileComputing = false;
    bool answeredWhileComputing = false;
    QString before;
    QString after;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !started || release)
            return;
        shownWhileComputing = box->isVisible() && box->property("detailsPending").toBool();
        QAbstractButton* button = DetailsButton(*box);
        QTest::mouseClick(button, Qt::LeftButton);
        answeredWhileComputing = DetailsArea(*box)->isVisible();
        QTest::mouseClick(button, Qt::LeftButton);
        before = DetailsArea(*box)->toPlainText();
        release = true;
    });
    probe.start();
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails,
                         [&after](QDialog& box) { after = DetailsArea(box)->toPlainText(); });
    const LateDetails late{[&](const std::atomic<bool>&) {
                               started = true;
                               while (!release)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                               return std::string("késői sor");
                           },
                           "mintasor"};
    ShowInformationBox("szöveg", "első sor", late);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_TRUE(shownWhileComputing);
    EXPECT_TRUE(answeredWhileComputing);
    EXPECT_EQ(before, QStringLiteral("első sor"));
    EXPECT_EQ(after, QString::fromUtf8("első sor\nkésői sor"));
}

// Closing the box while its late details are still being computed asks the
// computation to give up, and the box returns once it has: a computation
// that ends only on that request (or, should it never come, after a
// watchdog's release, which the test tells as a failure) stands for a slow
// lesson.
TEST(LateDetails, ClosingTheBoxStopsTheComputation)
{
    std::atomic<bool> started = false;
    std::atomic<bool> released = false;
    std::atomic<bool> stoppedOnRequest = false;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()); box && started)
            box->accept();
    });
    closer.start();
    const LateDetails late{[&](const std::atomic<bool>& stop) {
                               started = true;
                               while (!stop && !released)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                               stoppedOnRequest = stop.load();
                               return std::string("késői sor");
                           },
                           "mintasor"};
    std::thread watchdog([&] {
        for (int i = 0; i < 60000 && !stoppedOnRequest; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        released = true;
    });
    ShowInformationBox("szöveg", "első sor", late);
    const bool stopped = stoppedOnRequest;
    released = true;
    watchdog.join();
    EXPECT_TRUE(started);
    EXPECT_TRUE(stopped) << "the box waited for a computation it never asked to stop";
}

} // namespace
