// Kalvo's windows on a small screen of 1366 x 768 at a scale of 1.5 or 2
// (label x11-small-screen, scripts/xsession.sh --screen 1366x768 --scale S),
// where the windows' designed sizes do not all fit: every outer frame stands
// inside the screen, to the device pixel, made smaller where it must be, and
// every button shows whole and answers its accelerator, pressed on the
// server's keyboard. Frames are read from the server (XServerProbe).
#include "KalvoGuiFixture.h"

#include "ChartWindow.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "XServerProbe.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include <string>
#include <utility>

namespace {

class KalvoSmallScreenOnX : public KalvoWindows {
protected:
    void SetUp() override
    {
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
        ASSERT_TRUE(DesktopSize() == QSize(1366, 768) && (scale == "1.5" || scale == "2"))
            << "run under scripts/xsession.sh --screen 1366x768 --scale 1.5 (or 2)";
        KalvoWindows::SetUp();
    }

    // The outer frame of window as the server has it, once it is framed and
    // has stopped moving.
    static QRect Settled(const QWidget& window)
    {
        EXPECT_TRUE(WaitUntil([&] {
            const ServerView view = ViewOf(window);
            return view.viewable && !view.frame.isNull();
        })) << window.objectName().toStdString();
        return ::Settled([&] { return ViewOf(window).Outer(); });
    }

    // The window's frame inside the screen, and each of its buttons whole
    // inside the window's client area, so on the screen too.
    static void ExpectInside(const QWidget& window, const std::vector<QPushButton*>& buttons)
    {
        const QRect outer = Settled(window);
        EXPECT_TRUE(QRect(QPoint(0, 0), DesktopSize()).contains(outer))
            << window.objectName().toStdString() << " stands at " << Text(outer);
        for (const QPushButton* button : buttons) {
            EXPECT_TRUE(window.rect().contains(QRect(button->mapTo(&window, QPoint(0, 0)), button->size())))
                << button->objectName().toStdString() << " is cut off";
        }
    }

    // Presses keys on the server's keyboard with window holding the focus.
    static void Press(QWidget& window, const char* keys)
    {
        window.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return HasKeyboardFocus(window) && QApplication::activeWindow() == &window; }));
        ASSERT_TRUE(XKeys("key", keys));
    }
};

} // namespace

TEST_F(KalvoSmallScreenOnX, EveryFrameStandsInsideAndEveryButtonAnswersItsAccelerator)
{
    WriteFile("Tajekoztato.inf", "egy\r\n");
    Start();
    ExpectInside(Main(), {Main().btEloszlas, Main().bbInfo, Main().btVege});

    Press(Main(), "alt+e");
    ASSERT_TRUE(WaitUntil([&] { return Dist().isVisible(); }));
    ExpectInside(Dist(), {Dist().btChart, Dist().btBecsuk});
    ExpectInside(Main(), {});

    Press(Main(), "alt+h");
    ASSERT_TRUE(WaitUntil([] { return TheInfo()->isVisible(); }));
    ExpectInside(*TheInfo(), {});
    ExpectInside(Main(), {});

    Press(Dist(), "alt+g");
    ASSERT_TRUE(WaitUntil([] { return TheChart() && TheChart()->isVisible(); }));
    ExpectInside(*TheChart(), {TheChart()->btSave});
    // The chart is drawn at the window's size: its picture, axis titles and
    // legend included, lies inside the window.
    const QChartView& view = *TheChart()->cvOneOrder;
    EXPECT_TRUE(TheChart()->rect().contains(QRect(view.mapTo(TheChart(), QPoint(0, 0)), view.size())));
    EXPECT_TRUE(QRectF(view.rect()).contains(view.chart()->geometry())) << Text(view.chart()->geometry().toRect());

    SaveDialogAnswerer answerer(QStringLiteral("rajz.png"));
    Press(*TheChart(), "alt+m");
    EXPECT_TRUE(WaitUntil([&] { return answerer.answered; }));
    EXPECT_TRUE(WaitUntil([] { return FileExists("rajz.png"); }));

    Press(Dist(), "alt+b");
    EXPECT_TRUE(WaitUntil([&] { return !Dist().isVisible(); }));

    ReturnToMainWindow();
    ExpectInside(Main(), {Main().btEloszlas, Main().bbInfo, Main().btVege});
    Press(Main(), "alt+v");
    EXPECT_TRUE(WaitUntil([&] { return !Main().isVisible(); }));
}
