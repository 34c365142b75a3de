// The chart window through the real widgets on the offscreen platform: its
// series against the walk and the tree (their sums in 64 bits against
// WalkLength and the tree's weight), the circle view only up to 30 present
// vertices, the pictures it saves, what a screen reader reads, and its place
// in the run: opened from the box while the box waits, gone with it.
#include "GreedChartWindow.h"

#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "RunWindow.h"
#include "SpanningForest.h"

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A ring of n vertices 1..n of weight 1 and a line feed after each triple.
QByteArray Ring(int n)
{
    // The line feed after the last triple stays, so the end triple is read and vertex 0 is present
    // beside the ring: Ring(29) has 30 present vertices.
    QByteArray text;
    for (int v = 1; v <= n; ++v)
        text += QByteArray::number(v) + ' ' + QByteArray::number(v % n + 1) + " 1\n";
    return text;
}

// The length is kept with the walk because WalkLength stands outside TWalk and would not stay tied
// to this one.
struct Walked {
    std::unique_ptr<TGraph> graph = std::make_unique<TGraph>();
    TWalk walk{};
    std::uint32_t length = 0;
};

Walked LoadAndWalk(const QByteArray& text)
{
    Walked run;
    TLoadDetails details;
    // The view points into the byte array without copying it; text outlives the call.
    LoadGraph(*run.graph, GraphBytes(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))),
              details);
    run.walk = GreedyWalk(*run.graph);
    run.length = WalkLength;
    return run;
}

// The default graph: a complete graph, so the walk makes all its steps.
Walked DefaultGraph()
{
    QFile file(QStringLiteral(GREVAN_DATA_DIR "/gm1000.08"));
    // An EXPECT, because ASSERT cannot return from a function that gives a value. If the file is
    // missing, an empty text is loaded and the caller's check of the steps stops the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return LoadAndWalk(file.readAll());
}

// The chart window of the walk of `text`, shown over a parent of its own.
struct ShownChart {
    // Members are built in the order they are declared, whatever the order here, so parent exists
    // by the time ShowGreedChart is handed it. Moving window above parent or run would break this.
    explicit ShownChart(const QByteArray& text)
        : run(LoadAndWalk(text)), window(ShowGreedChart(*run.graph, run.walk, parent))
    {
    }
    // Declared first, so destroyed last: the parent takes the chart window with it while the graph
    // and the walk still exist.
    Walked run;
    QWidget parent;
    // Not owned here: the parent widget deletes it.
    GreedChartWindow* window;
};

// Clicks the window's save button and, once its file dialog is up (the test
// fails if none is), lets `answer` fill it in and close it.
void AnswerSaveDialog(GreedChartWindow* window, const std::function<void(QFileDialog&)>& answer)
{
    // The timer is set before the click because the click opens a modal dialog and returns only
    // once that is closed; the timer fires inside the dialog's own event loop. The references
    // captured here rely on this call still waiting in the click.
    QTimer::singleShot(50, window, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        answer(*dialog);
    });
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
}

// Gives the first series of that name, or null when there is none or it is of another type. Where
// several series share a name, as the tree's edges do, the rest are not seen.
template <typename Series>
Series* Named(QChartView* view, const char* name)
{
    for (QAbstractSeries* series : view->chart()->series()) {
        if (series->name() == QString::fromUtf8(name))
            return qobject_cast<Series*>(series);
    }
    return nullptr;
}

// A missing series gives an empty list, so the test fails on a count instead of crashing on null.
QList<QPointF> Points(QXYSeries* series)
{
    return series ? series->points() : QList<QPointF>{};
}

// The points hold whole weights in doubles, so the conversion loses nothing.
std::uint64_t SumOfY(const QList<QPointF>& points)
{
    std::uint64_t sum = 0;
    for (const QPointF& point : points)
        sum += static_cast<std::uint64_t>(point.y());
    return sum;
}

TEST(GreedChartWindow, StepSeriesAreTheWalksStepsAndPrimsEdges)
{
    Walked run = DefaultGraph();
    // A full walk over 1000 vertices has 999 steps; the sizes below count on it, and a default
    // graph that failed to load stops here.
    ASSERT_EQ(run.walk.Steps, 999);
    QWidget parent;
    GreedChartWindow* window = ShowGreedChart(*run.graph, run.walk, parent);
    auto* view = window->findChild<QChartView*>(QStringLiteral("stepsView"));
    ASSERT_TRUE(view);
    const QList<QPointF> steps = Points(Named<QScatterSeries>(view, "Bejárás: a lépés súlya"));
    ASSERT_EQ(steps.size(), 999);
    for (int i = 0; i < steps.size(); ++i) {
        const std::uint16_t from = run.walk.Path[static_cast<std::size_t>(i)];
        const std::uint16_t to = run.walk.Path[static_cast<std::size_t>(i) + 1];
        // Steps are numbered from 1 on the x axis, while Path starts at 0: the first point is x =
        // 1 with the weight from Path[0] to Path[1].
        ASSERT_EQ(steps[i], QPointF(i + 1, run.graph->OrigWeights[from][to])) << "step " << i + 1;
    }
    EXPECT_EQ(SumOfY(steps), run.length);
    const QList<QPointF> walkTotals = Points(Named<QLineSeries>(view, "Bejárás: eddigi hossz"));
    ASSERT_EQ(walkTotals.size(), 999);
    // The last running total has to be the whole length, the same figure the single weights add up
    // to.
    EXPECT_EQ(walkTotals.back().y(), run.length);

    const TSpanningForest tree = PrimSpanningForest(*run.graph);
    const QList<QPointF> prim = Points(Named<QScatterSeries>(view, "Prim-algoritmus: az él súlya"));
    // All 1000 vertices are present, and a forest has as many edges as vertices less its trees.
    EXPECT_EQ(prim.size(), 1000 - tree.Components);
    EXPECT_EQ(SumOfY(prim), tree.Weight);
    const QList<QPointF> primTotals = Points(Named<QLineSeries>(view, "Prim-algoritmus: eddigi hossz"));
    ASSERT_FALSE(primTotals.isEmpty());
    EXPECT_EQ(primTotals.back().y(), tree.Weight);

    // More than 30 vertices: no circle view.
    EXPECT_FALSE(window->findChild<QRadioButton*>(QStringLiteral("graphButton")));
    EXPECT_FALSE(window->findChild<QChartView*>(QStringLiteral("graphView")));
    // A second call with the same parent gives back the window already open instead of another.
    EXPECT_EQ(ShowGreedChart(*run.graph, run.walk, parent), window) << "one window per box";
}

TEST(GreedChartWindow, CircleViewOnlyUpToThirtyPresentVertices)
{
    // With vertex 0 these make 30, 31 and 32 present vertices, so only the ring of 29 has the
    // circle view.
    for (const int n : {29, 30, 31}) {
        SCOPED_TRACE(n);
        ShownChart shown(Ring(n));
        GreedChartWindow* window = shown.window;
        // The end triple makes vertex 0 present too.
        const bool circle = n + 1 <= 30;
        auto* button = window->findChild<QRadioButton*>(QStringLiteral("graphButton"));
        // Compared before the view is looked up, so past the next check the button is known to
        // exist.
        ASSERT_EQ(button != nullptr, circle);
        if (!circle)
            continue;
        auto* view = window->findChild<QChartView*>(QStringLiteral("graphView"));
        ASSERT_TRUE(view);
        // The suggested file name follows the view on show: the steps come first, and the click
        // below changes it to the circle's.
        EXPECT_EQ(window->DefaultFileName(), QStringLiteral("Lepesek.png"));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(window->DefaultFileName(), QStringLiteral("Graf.png"));
        // The legend is laid out once the view is on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Runs the event loop a little longer so that the legend's layout is done before its
        // markers are asked whether they are visible.
        QTest::qWait(20);
        EXPECT_EQ(Points(Named<QScatterSeries>(view, "Csúcsok")).size(), n + 1);
        // The walk stops at its first step (row 0 names absent vertices):
        // its start alone.
        EXPECT_EQ(Points(Named<QLineSeries>(view, "A mohó bejárás élei")).size(), 1);
        // Each edge of the tree is a line series of its own, since a single one would join all its
        // points into one path. They share one name, so the loop counts the series and the legend
        // markers left visible: n edges for n + 1 vertices, but a single marker.
        int treeEdges = 0;
        int treeMarkers = 0;
        Qt::PenStyle treeStyle = Qt::NoPen;
        for (QAbstractSeries* series : view->chart()->series()) {
            if (series->name() != QStringLiteral("A minimális feszítőfa élei"))
                continue;
            ++treeEdges;
            treeStyle = qobject_cast<QLineSeries*>(series)->pen().style();
            for (QLegendMarker* marker : view->chart()->legend()->markers(series))
                treeMarkers += marker->isVisible();
        }
        EXPECT_EQ(treeEdges, n);
        EXPECT_EQ(treeMarkers, 1) << "one legend entry for the tree";
        const QPen walkPen = Named<QLineSeries>(view, "A mohó bejárás élei")->pen();
        // Walk and tree differ in line style as well as colour, so they can be told apart without
        // seeing colours.
        EXPECT_NE(walkPen.style(), treeStyle);
        // Relies on the chart's first series being a line series other than the walk's.
        EXPECT_NE(walkPen.color(), qobject_cast<QLineSeries*>(view->chart()->series().front())->pen().color());
    }
}

TEST(GreedChartWindow, AccessibleDescriptionIsTheTitleAndOneLinePerSeries)
{
    // Four ring vertices and vertex 0 make five present, few enough for both views to exist.
    ShownChart shown(Ring(4));
    GreedChartWindow* window = shown.window;
    auto* steps = window->findChild<QChartView*>(QStringLiteral("stepsView"));
    auto* graph = window->findChild<QChartView*>(QStringLiteral("graphView"));
    ASSERT_TRUE(steps && graph);
    // The interface belongs to Qt's accessibility cache, so the test does not delete it.
    QAccessibleInterface* stepsText = QAccessible::queryAccessibleInterface(steps);
    ASSERT_TRUE(stepsText);
    EXPECT_EQ(stepsText->text(QAccessible::Name), QStringLiteral("Lépések"));
    // The tree has 4 edges but length 0, because the cells from vertex 0 to the present vertices
    // weigh 0. The walk stops before its first step, so its series are empty yet still get their
    // lines.
    EXPECT_EQ(stepsText->text(QAccessible::Description),
              QStringLiteral("Mohó bejárás: 0 lépés, hossza 0; Prim-algoritmus: 4 él, a fa hossza 0\n"
                             "Bejárás: a lépés súlya: 0 pont\nPrim-algoritmus: az él súlya: 4 pont\n"
                             "Bejárás: eddigi hossz: 0 pont\nPrim-algoritmus: eddigi hossz: 4 pont"));
    // The walk's series holds one point, its start, but the text counts edges, so it says 0.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Description),
              QStringLiteral("A gráf 5 csúcsa körön: a bejárás 0 éle és a feszítőfa 4 éle\n"
                             "Csúcsok: 5 pont\nA mohó bejárás élei: 0 él\nA minimális feszítőfa élei: 4 él"));
}

TEST(GreedChartWindow, SavesPngAndSvgAndRefusesOtherNames)
{
    Walked run = DefaultGraph();
    QWidget parent;
    GreedChartWindow* window = ShowGreedChart(*run.graph, run.walk, parent);
    auto* view = window->findChild<QChartView*>(QStringLiteral("stepsView"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    // The name has no extension, so the one passed beside it is added: kep becomes kep.png.
    window->SavePicture(folder.filePath(QStringLiteral("kep")), QStringLiteral("png"));
    const QImage png(folder.filePath(QStringLiteral("kep.png")), "png");
    ASSERT_FALSE(png.isNull());
    // The image is in device pixels: a view 800 wide at a ratio of 2 gives a picture 1600 wide.
    EXPECT_EQ(png.size(), view->size() * view->devicePixelRatio());

    // The extension is recognised in capitals and the file keeps the name as given, with no second
    // extension added.
    window->SavePicture(folder.filePath(QStringLiteral("kep.SVG")));
    QFile svgFile(folder.filePath(QStringLiteral("kep.SVG")));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svg = svgFile.readAll();
    // The SVG gives its size in the view's own pixels, without the device ratio the PNG is scaled
    // by.
    EXPECT_TRUE(
        svg.contains(QStringLiteral(R"(width="%1px" height="%2px")").arg(view->width()).arg(view->height()).toUtf8()));
    // The saved SVG carries a title and the description a screen reader gets, so the picture can
    // be read outside the window too.
    EXPECT_TRUE(svg.contains("<title>A mohó bejárás grafikonja</title>"));
    EXPECT_TRUE(svg.contains("Bejárás: a lépés súlya: 999 pont"));

    // Refused, and nothing written: another extension, a folder that is not.
    EXPECT_THROW(window->SavePicture(folder.filePath(QStringLiteral("kep.jpg"))), PictureError);
    // The name is refused before a file is made, so not even an empty one is left.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("kep.jpg"))));
    // A try block instead of EXPECT_THROW because the message is checked too; ADD_FAILURE covers
    // the case where nothing is thrown. Only the start of the message is compared.
    try {
        window->SavePicture(folder.filePath(QStringLiteral("nincs/kep.png")));
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const PictureError& error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).startsWith(QStringLiteral("A kép nem menthető ide: ")));
    }
}

TEST(GreedChartWindow, TheSaveDialogGivesABareNameTheChosenFiltersExtension)
{
    ShownChart shown(Ring(5));
    GreedChartWindow* window = shown.window;
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("rajz"));
    bool answered = false;
    AnswerSaveDialog(window, [&](QFileDialog& dialog) {
        dialog.selectNameFilter(QStringLiteral("SVG-rajz (*.svg)"));
        // Qt emits this signal when a user picks a filter, not when selectNameFilter sets it, so
        // the test emits it itself.
        Q_EMIT dialog.filterSelected(QStringLiteral("SVG-rajz (*.svg)"));
        // fileNameEdit is the name Qt gives the field in its own file dialog, so this needs Qt's
        // dialog and not the platform's.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        // accept is protected in QFileDialog but public in QDialog; the call is virtual, so
        // QFileDialog's own version still runs.
        static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept, as the Save button
        answered = true;
    });
    // Shows that the answer ran to its end; an ASSERT failing inside a callback leaves only that
    // callback.
    EXPECT_TRUE(answered);
    EXPECT_TRUE(QFile::exists(name + QStringLiteral(".svg")));
}

TEST(GreedChartWindow, TheSaveDialogAsksBeforeReplacingAFile)
{
    ShownChart shown(Ring(5));
    GreedChartWindow* window = shown.window;
    QTemporaryDir folder;
    // The same name as the window's suggestion, with known contents, so that a replaced file would
    // show.
    const QString name = folder.filePath(QStringLiteral("Lepesek.png"));
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    bool asked = false;
    AnswerSaveDialog(window, [&](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        // The question comes up over the dialog; "No" keeps the file.
        QTimer::singleShot(50, &dialog, [&asked, &dialog] {
            // The question is now the topmost modal widget, so this cast finds it and not the file
            // dialog under it.
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            asked = question != nullptr;
            if (question)
                question->button(QMessageBox::No)->click();
            // After "No" the file dialog stays open, and the click that opened it would not return
            // without this.
            dialog.reject();
        });
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_TRUE(asked);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST(GreedChartWindow, WritesInTheWindowsFont)
{
    ShownChart shown(Ring(5));
    GreedChartWindow* window = shown.window;
    QFont larger = window->font();
    larger.setPixelSize(23);
    // Set after the window is shown, so the test covers a change at run time: the window has to
    // pass it on to the title, legend and axes of both charts.
    window->setFont(larger);
    for (const char* name : {"stepsView", "graphView"}) {
        QChart* chart = window->findChild<QChartView*>(QString::fromLatin1(name))->chart();
        EXPECT_EQ(chart->titleFont().pixelSize(), 23) << name;
        EXPECT_EQ(chart->legend()->font().pixelSize(), 23) << name;
        for (QAbstractAxis* axis : chart->axes())
            EXPECT_EQ(axis->labelsFont().pixelSize(), 23) << name;
    }
}

TEST(GreedChartWindow, FollowsTheWindowsPaletteLightOrDark)
{
    ShownChart shown(Ring(5));
    GreedChartWindow* window = shown.window;
    // One light and one dark ground on the same window, so the second pass also checks the change
    // from light to dark.
    for (const QColor& ground : {QColor(250, 250, 250), QColor(25, 25, 25)}) {
        QPalette colours = window->palette();
        colours.setColor(QPalette::Base, ground);
        colours.setColor(QPalette::Text, ground.lightness() < 128 ? Qt::white : Qt::black);
        window->setPalette(colours);
        // Both charts must follow, the one not on show as well.
        for (const char* name : {"stepsView", "graphView"}) {
            QChart* chart = window->findChild<QChartView*>(QString::fromLatin1(name))->chart();
            EXPECT_EQ(chart->backgroundBrush().color(), ground) << name;
            EXPECT_EQ(chart->titleBrush().color(), colours.color(QPalette::Text)) << name;
            // Setting a QChart theme overwrites colours set earlier, so the ground and title
            // colours checked above hold only if they are applied after the theme.
            EXPECT_EQ(chart->theme(), ground.lightness() < 128 ? QChart::ChartThemeDark : QChart::ChartThemeLight);
        }
    }
}

TEST(GreedChartWindow, OpensFromTheWalksBoxUsableWhileItWaitsAndGoesWithIt)
{
    RunFolder folder;
    folder.WriteGraph(Ring(5));
    // A QPointer turns null when its object is deleted, which lets the last check see that the
    // chart is gone.
    QPointer<GreedChartWindow> chart;
    // The flags start false, so a callback that never ran or left early fails the test.
    bool defaultKept = false;
    bool viewChosen = false;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&](QDialog& box) {
        auto* button = box.findChild<QPushButton*>(QStringLiteral("extraButton"));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QStringLiteral("&Grafikon..."));
        QTest::mouseClick(button, Qt::LeftButton);
        // Found as a child of the box, which is what makes it go when the box is deleted.
        chart = box.findChild<GreedChartWindow*>();
        ASSERT_TRUE(chart);
        EXPECT_TRUE(chart->isVisible());
        // A child of the box in ownership, yet a window of its own on the screen.
        EXPECT_TRUE(chart->isWindow());
        EXPECT_TRUE(box.screen()->availableGeometry().contains(chart->frameGeometry()));
        // A click through the window system, which drops what a modal box
        // blocks, reaches the chart.
        auto* graph = chart->findChild<QRadioButton*>(QStringLiteral("graphButton"));
        // The click goes to the window handle, not to the widget, so the button's centre has to be
        // mapped into the chart's coordinates first.
        QTest::mouseClick(chart->windowHandle(), Qt::LeftButton, {}, graph->mapTo(chart, graph->rect().center()));
        viewChosen = graph->isChecked();
        // True if some button of the box is OK and still the default, so opening the chart has not
        // changed what Enter does.
        for (QAbstractButton* other : BoxButtons(box))
            defaultKept = defaultKept
                          || (other->text() == QStringLiteral("OK") && qobject_cast<QPushButton*>(other)->isDefault());
        EXPECT_FALSE(button->isDefault());
    });
    // Returns when the whole run has ended; the callback above runs inside it, while the box is
    // up.
    const ProgramEnd end = RunWholeProgram();
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.code, 0);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].title, QStringLiteral("Warning")) << "the walk from 0 stops at once";
    EXPECT_EQ(answerer.boxes[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(viewChosen);
    EXPECT_TRUE(defaultKept);
    EXPECT_TRUE(chart.isNull()) << "the chart goes with the box";
}

TEST(GreedChartWindow, NoChartForABoxWhoseLoadFailed)
{
    RunFolder folder;
    // Starts true, so the test also fails if no box came up and the callback never ran.
    bool hasButton = true;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails,
                         [&](QDialog& box) { hasButton = box.findChild<QPushButton*>(QStringLiteral("extraButton")); });
    // No graph was written into the folder, so the load fails. The box comes up and is answered
    // while the window is being built, hence the count right after.
    TGr window;
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].text, QString::fromUtf8(NotOpenBoxText));
    EXPECT_FALSE(hasButton);
}

} // namespace
