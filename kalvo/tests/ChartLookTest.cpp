// The chart window's look through its real widgets on the offscreen
// platform: the rendered picture, its texts at the smallest size and under a
// theme's large font, the palettes' contrasts and the axes' separators.
#include "GrafikonFixture.h"

#include "TestSupport.h"
#include "ThemeColours.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLegend>
#include <QRadioButton>
#include <QStackedWidget>
#include <QValueAxis>

#include <string>

using kalvo_test::PrintTo;
using namespace grafikon;
using theme_colours::Contrast;

// --- The picture, the palettes and the numbers -------------------------------------

TEST_F(Grafikon, TheRenderedChartShowsBarsInThePlotArea)
{
    OpenChartFor("10");
    // An ASSERT that fails inside OpenChartFor returns only from that helper, so the test has to
    // ask for the failure itself and stop before it uses a chart that may not be there.
    ASSERT_FALSE(HasFatalFailure());
    QChartView& view = *Chart().cvOneOrder;
    const QImage image = view.grab().toImage();
    // The grabbed picture is in device pixels while widget sizes are in logical ones: at a ratio
    // of 2, a view 600 wide gives an image 1200 wide.
    ASSERT_EQ(image.size(), view.size() * view.devicePixelRatio());
    QChart& chart = *view.chart();
    const QRectF plot = chart.plotArea();
    ASSERT_GT(plot.width(), 300);

    // The middle of the bars of k = 22 (0.069) and k = 10 (0.006) is bar
    // colour; the plot's background shows above them and far out at k = 44.
    QBarSeries* barSeries = BarSeries(view);
    ASSERT_NE(barSeries, nullptr);
    QBarSet* bars = Bars(view);
    // Takes a point in the axes' units, k and probability, to its colour in the picture. The
    // series tells the chart which axes to map by, and the result is scaled to device pixels only
    // after the check against the plot area, which is in logical ones.
    auto pixel = [&](double k, double y) {
        const QPointF at = chart.mapToPosition(QPointF(k, y), barSeries);
        EXPECT_TRUE(plot.contains(at)) << k << ", " << y;
        return image.pixelColor((at * view.devicePixelRatio()).toPoint());
    };
    EXPECT_EQ(pixel(22, bars->at(22) / 2), bars->color());
    EXPECT_EQ(pixel(10, bars->at(10) / 2), bars->color());
    // Just over the bar's top: 1.08 times 0.069 is about 0.0745. The point must still lie within
    // the plot area, which the lambda checks.
    EXPECT_NE(pixel(22, bars->at(22) * 1.08), bars->color());
    // Order 10 has at most 45 inversions, and only 9 of its 3628800 permutations have 44, so the
    // bar there has practically no height.
    EXPECT_EQ(pixel(44, 0.045), chart.backgroundBrush().color());
}

TEST_F(Grafikon, AtItsSmallestSizeEveryAxisNumberAndEveryTextShowsWhole)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    ShrinkToTheSmallest();
    ASSERT_FALSE(HasFatalFailure());
    // Without these two bounds the test could pass at a roomy size, where no text is in danger of
    // being cut.
    ASSERT_LT(Chart().width(), 640);
    ASSERT_LT(Chart().height(), 440);

    for (int N = 1; N <= 10; ++N) {
        SelectOrder(N);
        // Lets the chart lay out its axes for the new order before their texts are read.
        QCoreApplication::processEvents();
        ASSERT_EQ(Chart().ShownOrder(), N);
        const QStringList numbers = NumberTexts(*Chart().cvOneOrder);
        // A chart without any axis numbers would have no cut ones either, so the check for cut
        // texts means something only together with this lower bound.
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
        // Read when the struct is created, so back must be declared before the large font is set.
        // The destructor also runs when an ASSERT leaves the test early; the font belongs to the
        // whole application and would otherwise reach later tests.
        QFont saved = QApplication::font();
        ~FontBack() { QApplication::setFont(saved); }
    } back;
    QFont large("DejaVu Serif");
    large.setPointSize(16);
    QApplication::setFont(large);
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    // Qt holds a window to its minimum size, so asking for 1 x 1 gives the smallest one allowed
    // under the large font.
    Chart().resize(1, 1);
    for (QRadioButton* choice : {Chart().rbOneOrder, Chart().rbAllOrders}) {
        QTest::mouseClick(choice, Qt::LeftButton);
        QCoreApplication::processEvents();
        QChartView* view = qobject_cast<QChartView*>(Chart().swViews->currentWidget());
        SCOPED_TRACE(view->objectName().toStdString());
        // Compared as resolved pixel sizes, since a font set in pixels reports no point size. The
        // title may be larger than the theme's size; the legend and the axis labels must match it
        // exactly.
        const int themes = QFontInfo(large).pixelSize();
        EXPECT_GE(QFontInfo(view->chart()->titleFont()).pixelSize(), themes);
        EXPECT_EQ(QFontInfo(view->chart()->legend()->font()).pixelSize(), themes);
        for (QAbstractAxis* axis : view->chart()->axes())
            EXPECT_EQ(QFontInfo(axis->labelsFont()).pixelSize(), themes) << axis->titleText().toStdString();
        // QFontInfo names the font actually found, not the one requested, so Liberation Sans has
        // to be installed for this to hold.
        for (const QFont& font : {view->chart()->titleFont(), view->chart()->legend()->font()})
            EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
        EXPECT_EQ(CutTexts(*view), QStringList());
    }
}

struct PaletteRow {
    std::string name;
    QColor window;
    QColor text;
    // The expected outcome, not an input: the test sets only the two colours and the chart has to
    // arrive at the dark or light theme from them.
    bool dark;
};

// Runs its tests once for each palette row. A test calls UseTheRowsPalette before it opens the
// chart, so that the chart is built under those colours.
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
        // Taken from the picture rather than from a brush, so the contrasts below are measured
        // against what is really painted.
        const QColor background = image.pixelColor(corner * view->devicePixelRatio());
        // Lightness runs from 0 to 255, so 128 parts the halves: a background of #EFEFEF has 239,
        // one of #2A2A2E has 44.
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

// Both parameterised tests of the fixture run for each row, the one defined further down too,
// which makes four tests.
INSTANTIATE_TEST_SUITE_P(
    Palettes, GrafikonPalette,
    testing::Values(
        PaletteRow{.name = "Light", .window = QColor(0xEF, 0xEF, 0xEF), .text = Qt::black, .dark = false},
        PaletteRow{.name = "Dark", .window = QColor(0x2A, 0x2A, 0x2E), .text = QColor(0xE8, 0xE8, 0xE8), .dark = true}),
    kalvo_test::RowName{});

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
    // Starts at 2 because order 1 has a single permutation and so a deviation of 0, by which
    // nothing can be standardised.
    for (int N = 2; N <= 10; ++N) {
        const QPen pen = LineNamed(*Chart().cvAllOrders, QStringLiteral("N = %1").arg(N))->pen();
        EXPECT_GE(Contrast(pen.color(), background), 3.0) << N;
        // Each order is held against the one before it. The starting value of 22 is above 21, the
        // contrast ratio of white to black, so N = 2 passes this check with any colour.
        EXPECT_LT(Contrast(pen.color(), Qt::black), previousLightness) << N << " is not darker than " << N - 1;
        previousLightness = Contrast(pen.color(), Qt::black);
        EXPECT_GT(normal.widthF(), pen.widthF()) << N;
        EXPECT_NE(pen.color(), normal.color());
    }
    // The standard normal density is drawn last, over the orders.
    EXPECT_EQ(Chart().cvAllOrders->chart()->series().last()->name(), "Standard normális sűrűség");
}

struct SeparatorRow {
    std::string name;
    QString separator;
    // The separator that must not turn up in any axis number.
    QString other;
};

class GrafikonSeparator : public KalvoWindows, public testing::WithParamInterface<SeparatorRow> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
    // used here to hand the separator to the base.
    GrafikonSeparator() : KalvoWindows(GetParam().separator) {}
};

TEST_P(GrafikonSeparator, AxisNumbersAndTitleUseTheSeparatorOfTheStart)
{
    const SeparatorRow& row = GetParam();
    Start();
    Confirm("5");
    TheWindows().ShowChartWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TheChart()));
    for (QRadioButton* choice : {TheChart()->rbOneOrder, TheChart()->rbAllOrders}) {
        QTest::mouseClick(choice, Qt::LeftButton);
        QChartView* view = qobject_cast<QChartView*>(TheChart()->swViews->currentWidget());
        SCOPED_TRACE(view->objectName().toStdString());
        // The chart lays its axes out in steps of the event loop.
        EXPECT_TRUE(WaitUntil([&] { return !NumberTexts(*view).filter(row.separator).isEmpty(); }))
            << NumberTexts(*view).join(' ').toStdString();
        // Has meaning only after the wait above: before the axes are laid out the list may be
        // empty, and an empty list contains no wrong separator.
        EXPECT_TRUE(NumberTexts(*view).filter(row.other).isEmpty()) << NumberTexts(*view).join(' ').toStdString();
    }
    // The deviation for order 5 is the root of 5 * 4 * 15 / 72 = 4.1667, which is 2.041 to three
    // decimals, so the description is expected to hold "2,041" or "2.041".
    EXPECT_TRUE(TheChart()->cvOneOrder->accessibleDescription().contains("szórás 2" + row.separator + "041"));
}

INSTANTIATE_TEST_SUITE_P(Separators, GrafikonSeparator,
                         testing::Values(SeparatorRow{.name = "Comma", .separator = ",", .other = "."},
                                         SeparatorRow{.name = "Point", .separator = ".", .other = ","}),
                         kalvo_test::RowName{});
