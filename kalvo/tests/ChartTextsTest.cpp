// The chart's texts for a projector, through the real window on the offscreen
// platform: they follow the desktop's font size, Ctrl++ / Ctrl+− / Ctrl+0
// zoom them in steps, and at every zoom the window's smallest size shows
// every text whole (suite Projector, run on a screen of 3840 x 2160), but
// never outgrows the screen (ChartOnTheScreen, on the usual 1280 x 1024);
// the controls above the chart keep the program's font.
#include "ChartWindowFixture.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The zoom in per cent after each press of Ctrl++ from 100, and of Ctrl+−.
const std::vector<int> StepsUp = {110, 125, 150, 175, 200, 250, 300};
const std::vector<int> StepsDown = {90, 80, 67, 50};

// The point sizes of one view's texts as the chart holds them.
struct ViewFonts {
    double title = 0;
    std::vector<double> others; // the legend, then each axis's labels and title
    std::string family;         // the title's, as drawn
};

ViewFonts FontsOf(const QChartView& view)
{
    ViewFonts fonts;
    const QChart& chart = *view.chart();
    fonts.title = chart.titleFont().pointSizeF();
    fonts.family = QFontInfo(chart.titleFont()).family().toStdString();
    fonts.others.push_back(chart.legend()->font().pointSizeF());
    for (const QAbstractAxis* axis : chart.axes()) {
        fonts.others.push_back(axis->labelsFont().pointSizeF());
        fonts.others.push_back(axis->titleFont().pointSizeF());
    }
    return fonts;
}

// Restores the application's font, which a test sets as a platform theme does.
struct ApplicationFontBack {
    QFont saved = QApplication::font();
    ~ApplicationFontBack() { QApplication::setFont(saved); }
};

class ChartOnTheScreen : public ChartWindows {
protected:
    // Ctrl with key, pressed in the chart's order selector as the user does.
    void Press(Qt::Key key)
    {
        Chart().cbOrder->setFocus();
        QTest::keyClick(Chart().cbOrder, key, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // Picks order N in the selector with the keyboard, as the user does.
    void PickOrder(int N)
    {
        Chart().cbOrder->setFocus();
        QTest::keyClick(Chart().cbOrder, Qt::Key_Home);
        for (int i = 0; i < Chart().cbOrder->count() && Chart().cbOrder->currentText().toInt() != N; ++i)
            QTest::keyClick(Chart().cbOrder, Qt::Key_Down);
        QCoreApplication::processEvents();
    }

    // Every text of both views at points (the title a fifth larger) in the
    // program's font.
    void ExpectTextsAt(double points, const std::string& what)
    {
        for (const QChartView* view : {Chart().cvOneOrder, Chart().cvAllOrders}) {
            SCOPED_TRACE(what + " in " + view->objectName().toStdString());
            const ViewFonts fonts = FontsOf(*view);
            EXPECT_NEAR(fonts.title, points * 1.2, 0.01);
            for (const double other : fonts.others)
                EXPECT_NEAR(other, points, 0.01);
            EXPECT_EQ(fonts.family, "Liberation Sans");
        }
    }

    // The desktop's font size in points: the platform's, since the program
    // set its own (in pixels) over the application's.
    static double DesktopPoints() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF(); }
};

// The visible texts of a view's scene that are cut short, one a line.
std::string CutTextLines(const QChartView& view)
{
    return CutTexts(view).join(QLatin1Char('\n')).toStdString();
}

} // namespace

class Projector : public ChartOnTheScreen {};

TEST_F(Projector, FollowTheDesktopsFontSizeWithTheTitleAtLeastAsLarge)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(DesktopPoints(), 0);
    ExpectTextsAt(DesktopPoints(), "at the start");
    const int desktopPixels = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).pixelSize();
    for (const QChartView* view : {Chart().cvOneOrder, Chart().cvAllOrders})
        EXPECT_GE(QFontInfo(view->chart()->titleFont()).pixelSize(), desktopPixels) << view->objectName().toStdString();
    // The window opens at its designed size where that holds every text.
    EXPECT_EQ(Chart().size(), QSize(640, 440));
}

TEST_F(Projector, FollowAFontAThemeSetsWhileTheWindowIsOpenInTheProgramsFamily)
{
    ApplicationFontBack back;
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    Press(Qt::Key_Plus); // 110 %, kept through the change

    QFont theme(QStringLiteral("DejaVu Serif"));
    theme.setPointSize(16);
    QApplication::setFont(theme);
    QCoreApplication::processEvents();
    ExpectTextsAt(16 * 1.1, "the theme's 16 points at 110 %");
    // Every text still whole at the smallest size, which grew for them.
    Chart().resize(1, 1);
    QCoreApplication::processEvents();
    EXPECT_GT(Chart().width(), 640);
    for (QRadioButton* choice : {Chart().rbOneOrder, Chart().rbAllOrders}) {
        QTest::mouseClick(choice, Qt::LeftButton);
        QCoreApplication::processEvents();
        const auto* view = qobject_cast<QChartView*>(Chart().swViews->currentWidget());
        EXPECT_EQ(CutTextLines(*view), "") << view->objectName().toStdString();
    }
    // The controls keep the program's font and size.
    ExpectOnTheUiFont({Chart().rbOneOrder, Chart().rbAllOrders, Chart().lbOrder, Chart().cbOrder, Chart().btSave});

    // Back to the program's own, in pixels: the desktop's own size again.
    QApplication::setFont(back.saved);
    QCoreApplication::processEvents();
    ExpectTextsAt(DesktopPoints() * 1.1, "the platform's font at 110 %");
}

TEST_F(Projector, CtrlPlusAndMinusStepTheTextsAndTheSmallestSizeAndCtrlZeroRestoresThem)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    const double desktop = DesktopPoints();
    const QSize smallest = Chart().minimumSize();
    const QFont controls = Chart().btSave->font();

    QSize previous = smallest;
    for (const int percent : StepsUp) {
        Press(Qt::Key_Plus);
        ExpectTextsAt(desktop * percent / 100, "Ctrl++ to " + std::to_string(percent) + " %");
        EXPECT_GT(Chart().minimumWidth(), previous.width()) << percent;
        EXPECT_GT(Chart().minimumHeight(), previous.height()) << percent;
        previous = Chart().minimumSize();
    }
    EXPECT_GE(Chart().width(), Chart().minimumWidth()) << "the window grew to its smallest size";
    Press(Qt::Key_Plus);
    ExpectTextsAt(desktop * 3, "Ctrl++ at the largest step");

    Press(Qt::Key_0);
    ExpectTextsAt(desktop, "Ctrl+0");
    EXPECT_EQ(Chart().minimumSize(), smallest);

    for (const int percent : StepsDown) {
        Press(Qt::Key_Minus);
        ExpectTextsAt(desktop * percent / 100, "Ctrl+− to " + std::to_string(percent) + " %");
        EXPECT_LE(Chart().minimumWidth(), smallest.width()) << percent;
    }
    Press(Qt::Key_Minus);
    ExpectTextsAt(desktop / 2, "Ctrl+− at the smallest step");

    // Ctrl+= as Ctrl++, where "+" needs Shift.
    Press(Qt::Key_0);
    Press(Qt::Key_Equal);
    ExpectTextsAt(desktop * 1.1, "Ctrl+=");
    EXPECT_EQ(Chart().btSave->font(), controls) << "the controls keep their font";
}

TEST_F(Projector, AtEveryZoomTheSmallestSizeShowsEveryTextWhole)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Minus);
    for (const int percent : {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300}) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        ShrinkToTheSmallest();
        ASSERT_FALSE(HasFatalFailure());
        // The views of one order, in the orders whose axes or titles are
        // the longest (large orders' titles take four lines).
        for (QRadioButton* choice : {Chart().rbOneOrder, Chart().rbFunction}) {
            QTest::mouseClick(choice, Qt::LeftButton);
            for (const int N : {1, 2, 3, 9, 10, 47, 100}) {
                PickOrder(N);
                const auto* view = qobject_cast<QChartView*>(Chart().swViews->currentWidget());
                const std::string what = view->objectName().toStdString() + ", order " + std::to_string(N);
                EXPECT_GE(NumberTexts(*view).size(), 4) << what;
                EXPECT_EQ(CutTextLines(*view), "") << what;
            }
        }
        for (QRadioButton* choice : {Chart().rbAllOrders, Chart().rbConvergence}) {
            QTest::mouseClick(choice, Qt::LeftButton);
            QCoreApplication::processEvents();
            const auto* view = qobject_cast<QChartView*>(Chart().swViews->currentWidget());
            EXPECT_GE(NumberTexts(*view).size(), 6) << view->objectName().toStdString();
            EXPECT_EQ(CutTextLines(*view), "") << view->objectName().toStdString();
        }
        Press(Qt::Key_Plus);
    }
}

TEST_F(ChartOnTheScreen, TheSmallestSizeNeverOutgrowsTheScreen)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 7; ++i)
        Press(Qt::Key_Plus);
    ExpectTextsAt(DesktopPoints() * 3, "at 300 %");
    const QSize screen = Chart().screen()->availableGeometry().size();
    EXPECT_LE(Chart().minimumWidth(), screen.width());
    EXPECT_LE(Chart().minimumHeight(), screen.height());
    EXPECT_EQ(Chart().minimumWidth(), screen.width() - (Chart().frameGeometry().width() - Chart().width()))
        << "the frame's width aside, as wide as the screen allows";
    Press(Qt::Key_0);
    EXPECT_LT(Chart().minimumWidth(), 640);
}
