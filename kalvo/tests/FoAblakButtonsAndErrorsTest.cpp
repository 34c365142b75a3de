// The main window driven through its real widgets on the offscreen platform:
// the buttons and their accelerators, the ways the program ends, the error
// report and the mended endless chain of its boxes.
#include "FoAblakFixture.h"

#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "InfoUnit.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Rows of the tables below print as their names.
using kalvo_test::PrintTo;
using namespace foablak;

// --- Buttons, accelerators, the end --------------------------------------------------------

TEST_F(FoAblak, EloszlasShowsTheDistributionWindowAndPlacesBothWindows)
{
    Start();
    const int mainTop = Main().frameGeometry().y();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);

    ASSERT_TRUE(Dist().isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    EXPECT_EQ(Dist().frameGeometry().topLeft(), QPoint(550, 1));
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(40, mainTop));
    EXPECT_EQ(Dist().size(), QSize(390, 400));

    // A second click only puts both windows back.
    Dist().move(200, 200);
    Main().move(300, 100);
    ReturnToMainWindow();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    EXPECT_EQ(Dist().frameGeometry().topLeft(), QPoint(550, 1));
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(40, 100));
}

// The second click on a button whose window is already visible moves both
// windows back and nothing else: the main window keeps the activation, so no
// activation starts again at order 1.
class FoAblakSecondClick : public KalvoWindows, public ::testing::WithParamInterface<ShowingButton> {};

TEST_P(FoAblakSecondClick, OnlyMovesTheWindowsAndTheMainWindowStaysActive)
{
    const ShowingButton& click = GetParam();
    WriteFile("Tajekoztato.inf", "egy\r\n");
    Start();
    const int mainTop = click.mainPlace.y() < 0 ? Main().frameGeometry().y() : click.mainPlace.y();
    QWidget& window = *click.window();
    QTest::mouseClick(Main().*click.button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ReturnToMainWindow();
    Confirm("5");
    RemoveDistributionFiles();
    window.move(300, 200);

    QTest::mouseClick(Main().*click.button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), click.place);
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(click.mainPlace.x(), mainTop));
    EXPECT_EQ(QApplication::activeWindow(), &Main());

    ExpectConfirmingSixWritesOrderSixAlone();
    EXPECT_TRUE(boxes.seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, FoAblakSecondClick, ::testing::ValuesIn(ShowingButtons), kalvo_test::RowName{});

TEST_F(FoAblak, AltEShowsTheDistributionWindow)
{
    Start();
    QTest::keyClick(&Main(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return Dist().isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return Dist().frameGeometry().topLeft() == QPoint(550, 1); }));
}

TEST_F(FoAblak, AltHShowsTheInformationWindowAndMovesTheMainWindow)
{
    Start();
    QTest::keyClick(&Main(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return TheInfo()->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return Main().frameGeometry().topLeft() == QPoint(500, 430); }));
    EXPECT_TRUE(boxes.seen.empty());
}

struct Ending {
    const char* name;
    void (*end)(TfmPermutaciok&);
};

class FoAblakEnding : public KalvoWindows, public ::testing::WithParamInterface<Ending> {};

TEST_P(FoAblakEnding, EndsTheEventLoopAndHidesEveryWindow)
{
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();

    QTimer::singleShot(0, &Main(), [this] { GetParam().end(Main()); });
    // Fails the test instead of hanging it when the loop does not end.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(Main().isVisible());
    EXPECT_FALSE(Dist().isVisible());
}

// clang-format off
const Ending Endings[] = {
    {.name = "VegeButton", .end = [](TfmPermutaciok& w) { QTest::mouseClick(w.btVege, Qt::LeftButton); }},
    {.name = "AltV", .end = [](TfmPermutaciok& w) { QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier); }},
    {.name = "EnterOnVege",
     .end =
         [](TfmPermutaciok& w) {
             w.btVege->setFocus();
             QTest::keyClick(w.btVege, Qt::Key_Return);
         }},
    {.name = "CloseBox", .end = [](TfmPermutaciok& w) { w.close(); }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(By, FoAblakEnding, ::testing::ValuesIn(Endings), kalvo_test::RowName{});

// --- The standard error report ----------------------------------------------------------

TEST_F(FoAblak, AReadOnlyRatioFileIsReportedAndTheProgramGoesOn)
{
    bool stopped = false;
    SetProgramStopHook([&] { stopped = true; });
    Start();
    WriteFile("Eloszlas.3", "old\r\n");
    ASSERT_TRUE(QFile::setPermissions("Eloszlas.3", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    Confirm("3");

    ASSERT_EQ(boxes.seen.size(), 1u);
    const SeenErrorBox& box = boxes.seen.front();
    EXPECT_EQ(box.title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_EQ(box.title, "kalvo_gui_tests");
    EXPECT_EQ(box.text, "Access denied.\n\nPress Ok to ignore.\nPress Cancel to stop the program.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(box.buttonTexts.contains("OK") && box.buttonTexts.contains("Cancel"))
        << box.buttonTexts.join(", ").toStdString();
    EXPECT_FALSE(stopped);

    // Rows up to the failing order are written; order 3 reached the grid of
    // the distribution window but not its files; LastN did not move on.
    ReturnToMainWindow();
    EXPECT_EQ(Main().sgInvDb->RowCount(), 4);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 3), ExpectedRowTexts(3, ","));
    EXPECT_EQ(Dist().sgEloszlasok->Cell(3, 2), "2");
    EXPECT_EQ(FileText("Eloszlas.3"), "old\r\n");
    EXPECT_FALSE(FileExists("Gyakorisag.3"));
    EXPECT_TRUE(FileExists("Gyakorisag.2"));
    EXPECT_LT(Main().LastN, 3);

    ASSERT_TRUE(QFile::setPermissions("Eloszlas.3", QFile::ReadOwner | QFile::WriteOwner));
    Main().edN->setFocus();
    QTest::keyClick(Main().edN, Qt::Key_Return);
    EXPECT_EQ(Main().LastN, 3);
    EXPECT_EQ(FileText("Eloszlas.3"), "0.16666667\r\n0.33333333\r\n0.33333333\r\n0.16666667\r\n");
    EXPECT_EQ(boxes.seen.size(), 1u);
}

TEST_F(FoAblak, CancelInTheErrorReportStopsTheProgram)
{
    bool stopped = false;
    SetProgramStopHook([&] { stopped = true; });
    boxes.answer = QMessageBox::Cancel;
    Start();
    QDir().mkdir("Gyakorisag.2");

    Confirm("4");

    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(stopped);
    // The handler ended at the failing order.
    EXPECT_FALSE(FileExists("Eloszlas.3"));
}

TEST_F(FoAblak, CancelEndsTheEventLoopWithAFailureCode)
{
    boxes.answer = QMessageBox::Cancel;
    QDir().mkdir("Eloszlas.2");
    QTimer::singleShot(0, &Main(), [this] {
        Start();
        Confirm("2");
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);

    EXPECT_EQ(QApplication::exec(), 1);
    EXPECT_EQ(boxes.seen.size(), 1u);
}

// --- The mended endless chain of error boxes -------------------------------------------

TEST_F(FoAblak, AFailingActivationIsReportedOnceUntilAHandOffSucceeds)
{
    // A directory of that name makes every hand-off of order 1 fail, also for
    // the superuser.
    ASSERT_TRUE(QDir().mkdir("Eloszlas.1"));
    Start();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen.front().text.startsWith("Access denied."));
    EXPECT_EQ(Main().LastN, 0);

    for (int i = 0; i < 3; ++i) {
        Dist().show();
        Dist().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
        ReturnToMainWindow();
    }
    EXPECT_EQ(boxes.seen.size(), 1u);

    // The folder can be written again: the next activation hands order 1 on.
    ASSERT_TRUE(QDir().rmdir("Eloszlas.1"));
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(FileText("Eloszlas.1"), "1.00000000\r\n");
    EXPECT_EQ(Main().LastN, 1);

    // The same failure after a success is news again.
    ASSERT_TRUE(QFile::remove("Eloszlas.1"));
    ASSERT_TRUE(QDir().mkdir("Eloszlas.1"));
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ReturnToMainWindow();
    EXPECT_EQ(boxes.seen.size(), 2u);
}

TEST_F(FoAblak, FailuresWhileConfirmingAreAlwaysReported)
{
    ASSERT_TRUE(QDir().mkdir("Eloszlas.1"));
    Start();
    ASSERT_EQ(boxes.seen.size(), 1u);

    // LastN is still 0 after the failed activation, so confirming starts at order 1.
    Confirm("2");
    EXPECT_EQ(boxes.seen.size(), 2u);
    ReturnToMainWindow();
    Main().edN->setFocus();
    QTest::keyClick(Main().edN, Qt::Key_Return);
    EXPECT_EQ(boxes.seen.size(), 3u);
    EXPECT_EQ(RowTexts(*Main().sgInvDb, 1), ExpectedRowTexts(1, ","));
}
