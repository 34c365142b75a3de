// The look of the chart window's new views through the real widgets on the
// offscreen platform: the orders' colours measured from the saved SVG, every
// axis number whole at the smallest size, saving, and the controls' names.
#include "LimitChartFixture.h"

#include "ColourDifference.h"
#include "OrderColours.h"
#include "ThemeColours.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include <set>
#include <string>

using namespace limit_chart;

namespace {

// The stroke colours the saved SVG draws with pen width, each once.
std::set<QString> StrokesOfWidth(const QString& fileName, const QString& width)
{
    // The bare file name is resolved against the process's current folder, so this must run while
    // the folder of the save is still current.
    QFile file(fileName);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. If the file cannot
    // be opened the text is empty, the set comes back empty and the caller's count of nine fails
    // as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    // Both attributes must stand in one tag with stroke first: [^>]* cannot run past the tag's
    // end.
    const QRegularExpression stroke(QStringLiteral("stroke=\"(#[0-9a-fA-F]{6})\"[^>]*stroke-width=\"([0-9.]+)\""));
    std::set<QString> colours;
    for (const QRegularExpressionMatch& match : stroke.globalMatch(svg)) {
        // The width is compared as text, so "1.5" does not match "1.50". Lower case makes #AABBCC
        // and #aabbcc one entry of the set.
        if (match.captured(2) == width)
            colours.insert(match.captured(1).toLower());
    }
    return colours;
}

// QColor's channels are ints from 0 to 255, so the casts lose nothing; without them the braces
// would refuse the narrowing.
Rgb RgbOf(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

// The parameter is true for the dark palette. WithParamInterface adds only the parameter, since
// LimitChart already brings in testing::Test.
class LimitChartPalette : public theme_colours::KeepsPalette<LimitChart>, public testing::WithParamInterface<bool> {};

TEST_P(LimitChartPalette, TheSavedSvgsNineOrdersAreTenApartAndStandOutFromThePlot)
{
    const bool dark = GetParam();
    const QColor ground = dark ? QColor(0x2A, 0x2A, 0x2E) : QColor(0xEF, 0xEF, 0xEF);
    // The palette is set before the window opens, so that the chart is built under it.
    QApplication::setPalette(
        theme_colours::SchemePalette(m_saved, ground, dark ? QColor(0xE8, 0xE8, 0xE8) : QColor(Qt::black)));
    const WorkingFolder folder;
    OpenChartFor("10");
    // A fatal failure inside a helper returns from the helper alone; this check stops the test
    // before it uses a chart that may not be there.
    ASSERT_FALSE(HasFatalFailure());
    PickView(Chart().rbAllOrders);
    Chart().SavePicture(QStringLiteral("Grafikon.svg"));

    // The orders' lines are the strokes of their width; the plot is the chart's background.
    const std::set<QString> strokes = StrokesOfWidth(QStringLiteral("Grafikon.svg"), QStringLiteral("1.5"));
    // Nine for orders 2 to 10. Equal colours would merge in the set, so the count also shows that
    // no two orders share one.
    ASSERT_EQ(strokes.size(), 9u);
    const Rgb background = RgbOf(Chart().cvAllOrders->chart()->backgroundBrush().color());
    // Makes sure the plot really took the chosen scheme; otherwise the contrasts below would be
    // measured against the wrong ground.
    EXPECT_EQ(IsDarkBackground(background), dark);
    for (const QString& first : strokes) {
        EXPECT_GE(ContrastRatio(RgbOf(QColor(first)), background), 3.0) << first.toStdString();
        for (const QString& second : strokes) {
            // Takes each pair once and skips a colour paired with itself: nine colours give 36
            // pairs.
            if (first < second) {
                EXPECT_GE(ColourDifference(RgbOf(QColor(first)), RgbOf(QColor(second))), 10.0)
                    << first.toStdString() << " and " << second.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, LimitChartPalette, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

TEST_F(LimitChart, AtTheSmallestSizeTheNewViewsAndLargeOrdersShowEveryAxisNumberWhole)
{
    OpenChartFor("10");
    ASSERT_FALSE(HasFatalFailure());
    ShrinkToTheSmallest();
    ASSERT_FALSE(HasFatalFailure());
    // An empty list of cut texts would also come from a chart that drew no numbers, so a least
    // count of numbers is required first.
    const auto expectWhole = [&](const QChartView& view, int least, const std::string& what) {
        QCoreApplication::processEvents();
        EXPECT_GE(NumberTexts(view).size(), least) << what;
        EXPECT_EQ(CutTexts(view), QStringList()) << what;
    };
    // The largest x value is N(N-1)/2, so the axis numbers grow from one digit to four: 1, 45, 55,
    // 1081, 1770 and 4950.
    for (int N : {2, 10, 11, 47, 60, 100}) {
        PickOrder(N);
        ASSERT_FALSE(HasFatalFailure());
        expectWhole(*Chart().cvOneOrder, 6, "Egy rend " + std::to_string(N));
        PickView(Chart().rbFunction);
        expectWhole(*Chart().cvFunction, 8, "Eloszlásfüggvény " + std::to_string(N));
        PickView(Chart().rbOneOrder);
    }
    PickView(Chart().rbConvergence);
    expectWhole(*Chart().cvConvergence, 8, "Konvergencia");
}

TEST_F(LimitChart, TheNewViewsSaveAsPicturesOfTheirOwn)
{
    const WorkingFolder folder;
    OpenChartFor("4");
    ASSERT_FALSE(HasFatalFailure());
    PickView(Chart().rbFunction);
    Chart().SavePicture(Chart().DefaultFileName());
    PickView(Chart().rbConvergence);
    Chart().SavePicture(QStringLiteral("Konvergencia.svg"));
    // The name is spelled out here while the save used DefaultFileName, so this checks the offered
    // name for order 4 too.
    QImage function(QStringLiteral("Eloszlasfuggveny.4.png"));
    // Widget sizes are in logical pixels, the picture's in device pixels. A picture that failed to
    // load has size 0 x 0 and fails here.
    EXPECT_EQ(function.size(), Chart().cvFunction->size() * Chart().cvFunction->devicePixelRatio());
    QFile svg(QStringLiteral("Konvergencia.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("meredekség"));
}

TEST_F(LimitChart, TheNewChoicesAndViewsAreNamedAndComeInTheTabOrderAfterSaving)
{
    Start();
    OpenChart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Chart().rbFunction->text(), "Eloszlásfüggvény");
    EXPECT_EQ(Chart().rbConvergence->text(), "Konvergencia");
    EXPECT_EQ(Chart().rbFunction->accessibleName(), "Eloszlásfüggvény");
    EXPECT_EQ(Chart().rbConvergence->accessibleName(), "Konvergencia");
    EXPECT_EQ(Chart().cvFunction->accessibleName(), "Eloszlásfüggvény");
    EXPECT_EQ(Chart().cvConvergence->accessibleName(), "Konvergencia");
    // The chain is followed link by link: the save button, then the two new choices in their
    // order.
    EXPECT_EQ(Chart().btSave->nextInFocusChain(), Chart().rbFunction);
    EXPECT_EQ(Chart().rbFunction->nextInFocusChain(), Chart().rbConvergence);
    // One choice at a time among all four.
    PickView(Chart().rbConvergence);
    EXPECT_FALSE(Chart().rbOneOrder->isChecked());
    PickView(Chart().rbAllOrders);
    EXPECT_FALSE(Chart().rbConvergence->isChecked());
    EXPECT_EQ(Chart().swViews->currentWidget(), Chart().cvAllOrders);
    EXPECT_FALSE(Chart().cbOrder->isEnabled());
}
