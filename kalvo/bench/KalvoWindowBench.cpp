// Speed of Kalvo's windows on the offscreen platform: confirming order 10 in
// the main window (orders 2..10 computed, shown and written to their 18
// files) with the chart window hidden and visible, and building the chart
// for all ten orders. The confirmation uses only what every version of the
// windows has, so the same file also builds against a tree without the chart
// (side_by_side.sh), and the two can be timed in one run.
#include "EditBox.h"
#include "FoAblak.h"
#include "InversionEngine.h"
#include "KalvoStartup.h"

#if __has_include("GrafikonAblak.h")
#include "GrafikonAblak.h"
#include <QChartView>
#include <QRadioButton>
#define KALVO_HAS_CHART 1
#endif

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// The four windows as start-up creates them, in a fresh working folder under
// the system's temporary folder (TMPDIR), with the main window shown and
// activated once, as at the start of the program.
class Windows {
public:
    Windows() : m_previous(QDir::currentPath())
    {
        if (!m_folder.isValid() || !QDir::setCurrent(m_folder.path()))
            throw std::runtime_error("no scratch folder");
        ForceDecimalSeparator(QStringLiteral(","));
        CreateKalvoWindows();
        ShowKalvoMainWindow();
        if (!QTest::qWaitForWindowActive(fmPermutaciok))
            throw std::runtime_error("the main window was not activated");
        QCoreApplication::processEvents();
    }
    ~Windows()
    {
        DestroyKalvoWindows();
        ForceDecimalSeparator(std::nullopt);
        QDir::setCurrent(m_previous);
    }
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // Types 10 into the order box and presses Enter, as the user does, right
    // after an activation (the last order is 1 again and the engine's table
    // clear); then lets the event loop do what the handler left to it.
    static void ConfirmTen()
    {
        fmPermutaciok->LastN = 1;
        ClearDistributions();
        fmPermutaciok->edN->setText(QStringLiteral("10"));
        QTest::keyClick(fmPermutaciok->edN, Qt::Key_Return);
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
        if (fmPermutaciok->LastN != 10)
            state.SkipWithError("order 10 was not reached");
        windows.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConfirmTenChartHidden)->Unit(benchmark::kMillisecond);

#ifdef KALVO_HAS_CHART

// The same with the chart window open on either view: the confirmation, the
// chart's one rebuild after it and the chart drawn anew.
void BM_ConfirmTenChartVisible(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>();
        fmGrafikon->show();
        if (!QTest::qWaitForWindowExposed(fmGrafikon))
            state.SkipWithError("the chart window was not shown");
        QChartView* view = fmGrafikon->cvEgyRend;
        if (state.range(0) == 1) {
            fmGrafikon->rbOsszesRend->click();
            view = fmGrafikon->cvOsszesRend;
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();

        Windows::ConfirmTen();
        benchmark::DoNotOptimize(view->grab());

        state.PauseTiming();
        if (fmGrafikon->ShownOrder() != 10)
            state.SkipWithError("the chart does not show order 10");
        windows.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConfirmTenChartVisible)->Arg(0)->Arg(1)->ArgName("view")->Unit(benchmark::kMillisecond);

// Building the chart for all ten orders: a chart window created with orders
// 1..10 recorded while hidden, shown (which builds view "Egy rend") and
// drawn, then view "Összes rend, standardizálva" chosen (which builds it)
// and drawn.
void BM_BuildChartAllOrders(benchmark::State& state)
{
    TEloszlas orders[11]{};
    orders[1][0] = 1;
    std::int32_t total = 0;
    ClearDistributions();
    for (std::int32_t N = 2; N <= 10; ++N)
        ComputeDistribution(N, total, orders[N]);
    ClearDistributions();

    for (auto _ : state) {
        state.PauseTiming();
        auto* chart = new TfmGrafikon(QStringLiteral(","));
        for (std::uint8_t N = 1; N <= 10; ++N)
            chart->Rogzit(N, orders[N]);
        state.ResumeTiming();

        chart->show();
        benchmark::DoNotOptimize(chart->cvEgyRend->grab());
        chart->rbOsszesRend->click();
        benchmark::DoNotOptimize(chart->cvOsszesRend->grab());

        state.PauseTiming();
        if (chart->ShownOrder() != 10)
            state.SkipWithError("the chart does not show order 10");
        state.ResumeTiming();

        state.PauseTiming();
        delete chart;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildChartAllOrders)->Unit(benchmark::kMillisecond);

// Recording one order, as EloszlasKi does for every order handed over: the
// whole cost a hidden chart adds to a confirmation, ten times over.
void BM_RecordTenOrdersHidden(benchmark::State& state)
{
    TEloszlas dist{};
    dist[0] = 1;
    TfmGrafikon chart(QStringLiteral(","));
    for (auto _ : state) {
        for (std::uint8_t N = 1; N <= 10; ++N)
            chart.Rogzit(N, dist);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordTenOrdersHidden);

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
