// Speed of Kalvo's windows on the offscreen platform: confirming order 10 in
// the main window (orders 2..10 computed, shown and written to their 18
// files) with the chart window never shown and visible, and opening the
// chart on all ten orders; in this tree also drawing orders 60 and 100 and
// the convergence view. Everything goes through the windows' controls
// (the order box, the "&Grafikon" button, the views' radio buttons), which
// every version of the windows has, so the same file also builds against
// another tree (side_by_side.sh) with a chart window, and
// the builds can be timed in one run.
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "InversionEngine.h"

#if __has_include("WindowOwner.h")
#include "ChartWindow.h"
#include "WindowOwner.h"
#define KALVO_HAS_OWNER 1
#else
#include "GrafikonAblak.h"
#include "KalvoStartup.h"
#endif

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// The windows made and reached through the windows' owner, or, in a tree
// from before it, through the start-up's functions and references.
#ifdef KALVO_HAS_OWNER
std::unique_ptr<WindowOwner> TheOwner;
void MakeWindows()
{
    TheOwner = std::make_unique<WindowOwner>(QStringLiteral(","));
    TheOwner->ShowMainWindow();
}
void DropWindows()
{
    TheOwner.reset();
}
TfmPermutaciok* TheMain()
{
    return &TheOwner->fmPermutaciok();
}
TfmEloszlasok* TheDistribution()
{
    return &TheOwner->fmEloszlasok();
}
ChartWindow* TheChart()
{
    return TheOwner->Chart();
}
QPushButton* ChartButton()
{
    return TheDistribution()->btChart;
}
QRadioButton* AllOrdersChoice()
{
    return TheChart()->rbAllOrders;
}
QChartView* OneOrderView()
{
    return TheChart()->cvOneOrder;
}
QChartView* AllOrdersView()
{
    return TheChart()->cvAllOrders;
}
#else
using ChartWindow = TfmGrafikon;
void MakeWindows()
{
    ForceDecimalSeparator(QStringLiteral(","));
    CreateKalvoWindows();
    ShowKalvoMainWindow();
}
void DropWindows()
{
    DestroyKalvoWindows();
    ForceDecimalSeparator(std::nullopt);
}
TfmPermutaciok* TheMain()
{
    return fmPermutaciok;
}
TfmEloszlasok* TheDistribution()
{
    return fmEloszlasok;
}
ChartWindow* TheChart()
{
    return fmGrafikon;
}
QPushButton* ChartButton()
{
    return fmEloszlasok->btGrafikon;
}
QRadioButton* AllOrdersChoice()
{
    return fmGrafikon->rbOsszesRend;
}
QChartView* OneOrderView()
{
    return fmGrafikon->cvEgyRend;
}
QChartView* AllOrdersView()
{
    return fmGrafikon->cvOsszesRend;
}
#endif

// The windows as start-up creates them, in a fresh working folder under
// the system's temporary folder (TMPDIR), with the main window shown and
// activated once, as at the start of the program.
class Windows {
public:
    Windows() : m_previous(QDir::currentPath())
    {
        if (!m_folder.isValid() || !QDir::setCurrent(m_folder.path()))
            throw std::runtime_error("no scratch folder");
        MakeWindows();
        if (!QTest::qWaitForWindowActive(TheMain()))
            throw std::runtime_error("the main window was not activated");
        QCoreApplication::processEvents();
    }
    ~Windows()
    {
        DropWindows();
        QDir::setCurrent(m_previous);
    }
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // Types 10 into the order box and presses Enter, as the user does, right
    // after an activation (the last order is 1 again and the engine's table
    // clear); then lets the event loop do what the handler left to it.
    static void ConfirmTen()
    {
        TheMain()->LastN = 1;
        ClearDistributions();
        TheMain()->edN->setText(QStringLiteral("10"));
        QTest::keyClick(TheMain()->edN, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

private:
    QString m_previous;
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/kalvo-bench-XXXXXX")};
};

// Each iteration starts the windows afresh (not timed), so that every
// confirmation is the first one after the start: order 1 shown, orders 2..10
// new to every window.
void BM_ConfirmTenChartHidden(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>();
        state.ResumeTiming();

        Windows::ConfirmTen();

        state.PauseTiming();
        if (TheMain()->LastN != 10)
            state.SkipWithError("order 10 was not reached");
        windows.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConfirmTenChartHidden)->Unit(benchmark::kMillisecond);

// Opens the chart window as the user does, with the "&Grafikon" button of
// the distribution window; state skips with an error when it did not come up.
void OpenChart(benchmark::State& state)
{
    ChartButton()->click();
    if (!TheChart() || !QTest::qWaitForWindowExposed(TheChart()))
        state.SkipWithError("the chart window was not shown");
}

// The same with the chart window open on either view: the confirmation with
// the chart following it, and the chart drawn anew.
void BM_ConfirmTenChartVisible(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>();
        OpenChart(state);
        QChartView* view = OneOrderView();
        if (state.range(0) == 1) {
            AllOrdersChoice()->click();
            view = AllOrdersView();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();

        Windows::ConfirmTen();
        benchmark::DoNotOptimize(view->grab());

        state.PauseTiming();
        if (TheChart()->ShownOrder() != 10)
            state.SkipWithError("the chart does not show order 10");
        windows.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConfirmTenChartVisible)->Arg(0)->Arg(1)->ArgName("view")->Unit(benchmark::kMillisecond);

// Opening the chart on all ten orders: order 10 confirmed with the chart
// never shown (not timed), then the "&Grafikon" button pressed (which makes
// the window where it is not made yet, builds view "Egy rend" and shows it)
// and the chart drawn, then view "Összes rend, standardizálva" chosen (which
// builds it) and drawn.
void BM_OpenChartAllOrders(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>();
        Windows::ConfirmTen();
        // The distribution window, whose button the user clicks, is there
        // before the click.
        benchmark::DoNotOptimize(ChartButton());
        state.ResumeTiming();

        OpenChart(state);
        benchmark::DoNotOptimize(OneOrderView()->grab());
        AllOrdersChoice()->click();
        benchmark::DoNotOptimize(AllOrdersView()->grab());

        state.PauseTiming();
        if (TheChart()->ShownOrder() != 10)
            state.SkipWithError("the chart does not show order 10");
        windows.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChartAllOrders)->Unit(benchmark::kMillisecond);

#ifdef KALVO_HAS_OWNER
// Picks order N in the chart's selector as the user's click does.
void PickOrder(int N)
{
    QComboBox* selector = TheChart()->cbOrder;
    const int index = selector->findData(N);
    selector->setCurrentIndex(index);
    Q_EMIT selector->activated(index);
}

// Drawing an order past 10 in view "Egy rend" (view 0) or "Eloszlásfüggvény"
// (view 2), from the pick in the selector to the view grabbed: the first
// time (cold: the core computes the orders up to it) or again (warm: picked
// once before, then another order between).
void BM_DrawLargeOrder(benchmark::State& state)
{
    const int N = static_cast<int>(state.range(0));
    const bool warm = state.range(2) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>();
        Windows::ConfirmTen();
        OpenChart(state);
        QRadioButton* choice = state.range(1) == 2 ? TheChart()->rbFunction : TheChart()->rbOneOrder;
        choice->click();
        QChartView* view = state.range(1) == 2 ? TheChart()->cvFunction : TheChart()->cvOneOrder;
        if (warm) {
            PickOrder(N);
            PickOrder(11);
        }
        benchmark::DoNotOptimize(view->grab());
        state.ResumeTiming();

        PickOrder(N);
        benchmark::DoNotOptimize(view->grab());

        state.PauseTiming();
        if (TheChart()->ShownOrder() != N)
            state.SkipWithError("the chart does not show the order");
        windows.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawLargeOrder)
    ->ArgsProduct({{60, 100}, {0, 2}, {0, 1}})
    ->ArgNames({"N", "view", "warm"})
    ->Unit(benchmark::kMillisecond);

// Choosing "Konvergencia" the first time: every order up to the largest
// computed, fitted and drawn.
void BM_ShowConvergence(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>();
        OpenChart(state);
        state.ResumeTiming();

        TheChart()->rbConvergence->click();
        benchmark::DoNotOptimize(TheChart()->cvConvergence->grab());

        state.PauseTiming();
        windows.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowConvergence)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
