// Kalvo's windows on a real X server, under a window manager that frames them
// (openbox) and without one: real key presses on the server's keyboard, and
// the main table copied to another X client through the clipboard. The
// keyboard focus is read from the server itself (XServerProbe), not from Qt.
#include "KalvoOnXFixture.h"

#include "ClipboardReader.h"

#include "ChartWindow.h"
#include "EditBox.h"
#include "InfoUnit.h"
#include "StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>

#include <cstdio>
#include <string>

using namespace kalvo_on_x;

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
