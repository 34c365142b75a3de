// Kalvo's windows in the sessions of today's desktops that scripts/xsession.sh
// sets up, one suite per session: Qt's pixels scaled by 2 on a screen of
// 1920 x 1080 (label x11-scale), the platform theme qt6ct with a large font
// in light and in dark colours (x11-theme), and the user's locale hu_HU or C
// (x11-locale). Each suite first checks
// that it runs in its session, and fails saying which one it needs. Frames
// and places are read from the server itself (XServerProbe), in its device
// pixels; contrasts from the windows' own pictures.
#include "KalvoGuiFixture.h"

#include "ChartWindow.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "StringGrid.h"
#include "TextContrast.h"
#include "XServerProbe.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Waits until the server shows the window with the frame it keeps: under a
// window manager, once the manager has framed it.
bool Framed(const QWidget& window)
{
    const bool managed = WindowManagerRuns();
    return WaitUntil([&] {
        const ServerView view = ViewOf(window);
        return view.viewable && (!managed || !view.frame.isNull());
    });
}

// --- Scaled by 2 on 1920 x 1080 ---------------------------------------------------------

class KalvoScaledOnX : public KalvoWindows {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR").toStdString(), "2")
            << "run under scripts/xsession.sh --screen 1920x1080 --scale 2";
        ASSERT_EQ(DesktopSize(), QSize(1920, 1080)) << "run under scripts/xsession.sh --screen 1920x1080 --scale 2";
        KalvoWindows::SetUp();
    }

    // The outer frame of window as the server has it, once it is framed and
    // has stopped moving.
    static QRect Settled(const QWidget& window)
    {
        EXPECT_TRUE(Framed(window)) << window.objectName().toStdString();
        return ::Settled([&] { return ViewOf(window).Outer(); });
    }

    static void ExpectOnTheScreen(const QWidget& window, const QRect& outer)
    {
        EXPECT_TRUE(QRect(QPoint(0, 0), DesktopSize()).contains(outer))
            << window.objectName().toStdString() << " stands at " << Text(outer);
    }

    // An outer frame meant for corner stands there where it fits, else moved
    // the least distance onto the screen: to the device pixel, or one short
    // where that pixel is not one of Qt's (a frame of odd width puts the
    // client area, which stands on every second device pixel, one off).
    static void ExpectKeptOnTheScreen(const QRect& outer, QPoint corner)
    {
        const QSize screen = DesktopSize();
        const QPoint least(std::min(corner.x(), screen.width() - outer.width()),
                           std::min(corner.y(), screen.height() - outer.height()));
        EXPECT_LE((outer.topLeft() - least).manhattanLength(), 1)
            << Text(outer) << " for " << least.x() << ", " << least.y();
    }
};

TEST_F(KalvoScaledOnX, EveryWindowsOuterFrameStaysOnTheScreenAfterEveryButton)
{
    Start();
    const QRect main = Settled(Main());
    ExpectOnTheScreen(Main(), main);
    // Centred to the device pixel: twice the centre at most a pixel off twice
    // the screen's, and two where the client area's pixels of Qt's (two
    // device pixels each) leave only the neighbouring pixel.
    EXPECT_LE(std::abs(2 * main.x() + main.width() - 1920), 2) << Text(main);
    EXPECT_LE(std::abs(2 * main.y() + main.height() - 1080), 2) << Text(main);

    // Eloszlás: the distribution window fits at 550, 1 (1100, 2 in device
    // pixels) and stands there exactly; the main window's left edge at 40.
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    const QRect dist = Settled(Dist());
    ExpectOnTheScreen(Dist(), dist);
    EXPECT_EQ(dist.topLeft(), QPoint(1100, 2)) << Text(dist);
    EXPECT_TRUE(WaitUntil([&] { return ViewOf(Main()).Outer().x() == 80; })) << Text(ViewOf(Main()).Outer());
    EXPECT_EQ(ViewOf(Main()).Outer().y(), main.y());

    // Help: the information window at 1, 1; the main window, meant for
    // 500, 430, would reach past the right and the bottom edge.
    ReturnToMainWindow();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    const QRect info = Settled(*TheInfo());
    ExpectOnTheScreen(*TheInfo(), info);
    EXPECT_EQ(info.topLeft(), QPoint(2, 2)) << Text(info);
    const QRect moved = Settled(Main());
    ExpectOnTheScreen(Main(), moved);
    ExpectKeptOnTheScreen(moved, QPoint(1000, 860));

    // Grafikon: the chart window below the distribution window at 550, as
    // far as the screen lets it.
    Dist().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    QTest::mouseClick(Dist().btChart, Qt::LeftButton);
    ASSERT_TRUE(TheChart());
    const QRect chart = Settled(*TheChart());
    ExpectOnTheScreen(*TheChart(), chart);
    ExpectKeptOnTheScreen(chart, QPoint(1100, dist.bottom() + 1));

    // And back: each button again, with every window visible.
    ReturnToMainWindow();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return ViewOf(Main()).Outer().x() == 80; })) << Text(ViewOf(Main()).Outer());
    ExpectOnTheScreen(Main(), Settled(Main()));
    ExpectOnTheScreen(Dist(), Settled(Dist()));
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectOnTheScreen(Main(), Settled(Main()));
    ExpectOnTheScreen(*TheInfo(), Settled(*TheInfo()));
}

// --- qt6ct, light and dark, with a large font -------------------------------------------

class KalvoThemedOnX : public KalvoWindows {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qEnvironmentVariable("QT_QPA_PLATFORMTHEME").toStdString(), "qt6ct")
            << "run under scripts/xsession.sh --qt6ct light (or dark)";
        KalvoWindows::SetUp();
        // The theme puts its font and colours in place once the event loop
        // runs, as it does for the program, after the windows exist.
        ASSERT_TRUE(WaitUntil([] { return QApplication::font().pointSize() == 16; }))
            << "qt6ct's font (Liberation Sans, 16 points) is not in effect";
    }

    void OpenEveryWindow()
    {
        WriteFile("Tajekoztato.inf", "egy\r\n");
        Start();
        Confirm("10");
        QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
        ReturnToMainWindow();
        QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
        Dist().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
        QTest::mouseClick(Dist().btChart, Qt::LeftButton);
        ASSERT_TRUE(TheChart());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(TheChart()));
        QCoreApplication::processEvents();
    }

    static Rgb ToRgb(const QColor& colour)
    {
        return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                static_cast<std::uint8_t>(colour.blue())};
    }
};

TEST_F(KalvoThemedOnX, EveryControlKeepsTheProgramsFontAndEveryTextFits)
{
    OpenEveryWindow();
    ASSERT_FALSE(HasFatalFailure());
    ChartWindow& chart = *TheChart();
    ExpectOnTheUiFont({Main().edN, Main().sgInvDb, Main().sgInvDb->horizontalHeader(), Main().sgInvDb->verticalHeader(),
                       Main().btVege, Main().btEloszlas, Main().bbInfo, Dist().sgEloszlasok,
                       Dist().sgEloszlasok->horizontalHeader(), Dist().sgEloszlasok->verticalHeader(), Dist().btBecsuk,
                       Dist().btChart, chart.rbOneOrder, chart.rbAllOrders, chart.lbOrder, chart.cbOrder,
                       chart.btSave});
    ExpectMainGridTextsFit(Main());
    ExpectDistributionGridTextsFit(Dist());
    ExpectButtonCaptionsFit({Main().btVege, Main().btEloszlas, Main().bbInfo, Dist().btBecsuk, Dist().btChart});
    ExpectLabelsAndTheBoxFit(Main(), Dist());

    // The chart at its smallest size: no text cut short, in either view.
    chart.resize(1, 1);
    for (QRadioButton* view : {chart.rbOneOrder, chart.rbAllOrders}) {
        QTest::mouseClick(view, Qt::LeftButton);
        QCoreApplication::processEvents();
        const QChartView& shown = view == chart.rbOneOrder ? *chart.cvOneOrder : *chart.cvAllOrders;
        for (QGraphicsItem* item : shown.scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
                EXPECT_FALSE(text->toPlainText().contains("...")) << text->toPlainText().toStdString();
            }
        }
    }
}

TEST_F(KalvoThemedOnX, TheChartsTextsFollowTheThemesFontSizeInTheProgramsFamily)
{
    OpenEveryWindow();
    ASSERT_FALSE(HasFatalFailure());
    // qt6ct's 16 points as drawn, the title at least as large.
    const int themes = QFontInfo(QApplication::font()).pixelSize();
    for (const QChartView* view : {TheChart()->cvOneOrder, TheChart()->cvAllOrders}) {
        SCOPED_TRACE(view->objectName().toStdString());
        const QChart& chart = *view->chart();
        EXPECT_GE(QFontInfo(chart.titleFont()).pixelSize(), themes);
        EXPECT_EQ(QFontInfo(chart.legend()->font()).pixelSize(), themes);
        for (const QAbstractAxis* axis : chart.axes()) {
            EXPECT_EQ(QFontInfo(axis->labelsFont()).pixelSize(), themes) << axis->titleText().toStdString();
            EXPECT_EQ(QFontInfo(axis->titleFont()).pixelSize(), themes) << axis->titleText().toStdString();
        }
        EXPECT_EQ(QFontInfo(chart.titleFont()).family(), "Liberation Sans");
        EXPECT_EQ(QFontInfo(chart.legend()->font()).family(), "Liberation Sans");
    }
    // The window's smallest size grew for them; the controls did not.
    EXPECT_GT(TheChart()->minimumWidth(), 640);
    ExpectOnTheUiFont({TheChart()->rbOneOrder, TheChart()->btSave});
}

TEST_F(KalvoThemedOnX, EveryTextStandsOutFromItsBackground)
{
    OpenEveryWindow();
    ASSERT_FALSE(HasFatalFailure());
    const QPalette theme = QApplication::palette();
    const bool dark = IsDarkBackground(ToRgb(theme.color(QPalette::Window)));
    SCOPED_TRACE(dark ? "dark palette" : "light palette");

    // The titles: black on a light window, the theme's text on a dark one.
    for (QLabel* label : {Main().lbCimke, Main().lbN, Main().lbInvDb, Dist().lbCimke}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  dark ? theme.color(QPalette::WindowText) : QColor(Qt::black))
            << label->text().toStdString();
        EXPECT_GE(DrawnContrast(label->grab().toImage()), 4.5) << label->text().toStdString();
    }
    const auto expectStandsOut = [](QWidget* control, const char* what) {
        EXPECT_GE(DrawnContrast(control->grab().toImage()), 4.5) << what;
    };
    expectStandsOut(Main().edN, "the order box");
    expectStandsOut(Main().sgInvDb->viewport(), "the main grid's cells");
    expectStandsOut(Main().sgInvDb->horizontalHeader(), "the main grid's headers");
    expectStandsOut(Dist().sgEloszlasok->viewport(), "the distribution grid's cells");
    expectStandsOut(Main().btEloszlas, "a button");
    expectStandsOut(TheInfo()->mmInfo, "the help text");
    expectStandsOut(TheChart()->rbAllOrders, "a view's choice");
    expectStandsOut(TheChart()->lbOrder, "the chart's N:");

    // The chart's texts against its background as drawn.
    for (QRadioButton* view : {TheChart()->rbOneOrder, TheChart()->rbAllOrders}) {
        QTest::mouseClick(view, Qt::LeftButton);
        QCoreApplication::processEvents();
        QChartView* shown = view == TheChart()->rbOneOrder ? TheChart()->cvOneOrder : TheChart()->cvAllOrders;
        const QImage image = shown->grab().toImage();
        const QPoint corner = shown->chart()->plotArea().topLeft().toPoint() + QPoint(3, 3);
        const Rgb background = ToRgb(image.pixelColor(corner * shown->devicePixelRatio()));
        EXPECT_EQ(IsDarkBackground(background), IsDarkBackground(ToRgb(theme.color(QPalette::Base))));
        for (QAbstractAxis* axis : shown->chart()->axes()) {
            EXPECT_GE(ContrastRatio(ToRgb(axis->labelsColor()), background), 4.5) << axis->titleText().toStdString();
            EXPECT_GE(ContrastRatio(ToRgb(axis->titleBrush().color()), background), 4.5);
        }
        EXPECT_GE(ContrastRatio(ToRgb(shown->chart()->titleBrush().color()), background), 4.5);
        EXPECT_GE(ContrastRatio(ToRgb(shown->chart()->legend()->labelColor()), background), 4.5);
    }

    // A rejected entry: pure red with black text.
    ReturnToMainWindow();
    Confirm("abc");
    expectStandsOut(Main().edN, "the red order box");
}

// --- The user's locale: hu_HU or C ------------------------------------------------------

class KalvoInTheLocaleOnX : public KalvoWindows {
protected:
    void SetUp() override
    {
        const QString locale = qEnvironmentVariable("LC_ALL");
        hungarian = locale.startsWith(QLatin1String("hu_HU"));
        ASSERT_TRUE(hungarian || locale == QLatin1String("C"))
            << "run under scripts/xsession.sh --locale hu_HU.UTF-8 (or C); LC_ALL is \"" << locale.toStdString()
            << "\"";
        KalvoWindows::SetUp();
    }
    bool hungarian = false;
};

TEST_F(KalvoInTheLocaleOnX, QtsOwnTextsSpeakTheLocaleAndTheErrorReportKeepsOkAndCancel)
{
    // Qt's own text: the order box's context menu.
    const std::unique_ptr<QMenu> menu(Main().edN->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0).toStdString(),
              hungarian ? "&Visszavonás" : "&Undo");

    // The program's: the error report says "Press Ok" and "Press Cancel".
    ASSERT_TRUE(QDir().mkdir("Eloszlas.2"));
    Start();
    Confirm("2");
    ASSERT_EQ(boxes.seen.size(), 1u);
    QStringList buttons = boxes.seen.front().buttonTexts;
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, QStringList({"Cancel", "OK"}));
    EXPECT_EQ(Main().btVege->text(), "&Vége");
}

} // namespace
