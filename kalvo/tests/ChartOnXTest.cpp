// The chart window on a real X server: its zoom keys pressed on the server's
// keyboard ("+" with Shift, the keypad's, "=", "-" and "0" with Ctrl).
#include "ChartWindowFixture.h"
#include "XServerProbe.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

class ChartOnX : public ChartWindows {
protected:
    // Opens the chart for order 4 with the server's focus on each window
    // before it is clicked.
    void OpenChartOnX()
    {
        Start();
        Confirm("4");
        QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([this] { return ViewOf(Dist()).viewable; }));
        Dist().activateWindow();
        ASSERT_TRUE(WaitUntil([this] { return HasKeyboardFocus(Dist()); }));
        QTest::mouseClick(Dist().btChart, Qt::LeftButton);
        ASSERT_TRUE(TheChart());
        ASSERT_TRUE(WaitUntil([this] { return ViewOf(Chart()).viewable; }));
        Chart().activateWindow();
        // The server's focus first, then Qt's: a key pressed before Qt has
        // seen its window activated goes nowhere.
        ASSERT_TRUE(WaitUntil([this] { return HasKeyboardFocus(Chart()) && Chart().isActiveWindow(); }));
    }

    // The axes' and legend's size in points, as a per cent of the desktop's.
    int ZoomShown() const
    {
        const double desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
        return static_cast<int>(Chart().cvOneOrder->chart()->legend()->font().pointSizeF() / desktop * 100 + 0.5);
    }
};

} // namespace

TEST_F(ChartOnX, TheZoomKeysWorkOnTheServersKeyboard)
{
    OpenChartOnX();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ZoomShown(), 100);
    struct Press {
        const char* keys;
        int zoom;
    };
    for (const Press press : {Press{"ctrl+plus", 110}, Press{"ctrl+KP_Add", 125}, Press{"ctrl+equal", 150},
                              Press{"ctrl+minus", 125}, Press{"ctrl+KP_Subtract", 110}, Press{"ctrl+0", 100}}) {
        SCOPED_TRACE(press.keys);
        ASSERT_TRUE(XKeys(QStringLiteral("key"), QString::fromLatin1(press.keys)));
        EXPECT_TRUE(WaitUntil([&] { return ZoomShown() == press.zoom; })) << ZoomShown();
    }
    // The keys reach nothing else: the order stays, and so does its list.
    EXPECT_EQ(Chart().cbOrder->currentText(), "4");
}
