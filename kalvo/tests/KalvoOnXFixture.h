#pragma once
// The fixture of Kalvo's tests on a real X server: the windows of
// KalvoGuiFixture.h, whether a window manager frames them, and the steps that
// wait until the server shows what a test did (XServerProbe).
#include "KalvoGuiFixture.h"

#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "XServerProbe.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kalvo_on_x {

// The windows as start-up makes them on the X server, under a window
// manager or without one.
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

} // namespace kalvo_on_x
