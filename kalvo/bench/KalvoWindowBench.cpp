// Speed of Kalvo's windows on the offscreen platform: confirming order 10 in
// the main window (orders 2..10 computed, shown and written to their 18
// files) with the chart window never shown and visible, and opening the
// chart on all ten orders. Everything goes through the windows' controls
// (the order box, the "&Grafikon" button, the views' radio buttons), which
// every version of the windows has, so the same file also builds against
// another tree (side_by_side.sh), also one whose windows have no chart, and
// the builds can be timed in one run.
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "InversionEngine.h"
#include "KalvoStartup.h"

#if __has_include("GrafikonAblak.h")
#include "GrafikonAblak.h"
#include <QChartView>
#include <QPushButton>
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

// The windows as start-up creates them, in a fresh working folder under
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

// Opens the chart window as the user does, with the "&Grafikon" button of
// the distribution window; false when it did not come up.
bool OpenChart()
{
    fmEloszlasok->btGrafikon->click();
    return fmGrafikon && QTest::qWaitForWindowExposed(fmGrafikon);
}

// The same with the chart window open on either view: the confirmation with
// the chart following it, and the chart drawn anew.
void BM_ConfirmTenChartVisible(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>();
        if (!OpenChart())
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
        state.ResumeTiming();

        if (!OpenChart())
            state.SkipWithError("the chart window was not shown");
        benchmark::DoNotOptimize(fmGrafikon->cvEgyRend->grab());
        fmGrafikon->rbOsszesRend->click();
        benchmark::DoNotOptimize(fmGrafikon->cvOsszesRend->grab());

        state.PauseTiming();
        if (fmGrafikon->ShownOrder() != 10)
            state.SkipWithError("the chart does not show order 10");
        windows.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChartAllOrders)->Unit(benchmark::kMillisecond);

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
