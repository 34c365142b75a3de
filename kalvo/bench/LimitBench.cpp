// Speed of the chart's orders past 10: the exact rows, one order's figures,
// every order's figures from a fresh table (what the convergence view costs
// the first time), and one order's distribution function view.
#include "LimitDistribution.h"
#include "LimitViews.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ExactDistribution(benchmark::State& state)
{
    const auto N = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExactDistribution(N));
}
BENCHMARK(BM_ExactDistribution)->Arg(10)->Arg(20)->Arg(60)->Arg(LargestLimitOrder)->Unit(benchmark::kMicrosecond);

void BM_FiguresOfOneOrder(benchmark::State& state)
{
    const auto N = static_cast<int>(state.range(0));
    const std::vector<BigCount> row = ExactDistribution(N);
    for (auto _ : state)
        benchmark::DoNotOptimize(FiguresOf(N, row));
}
BENCHMARK(BM_FiguresOfOneOrder)->Arg(10)->Arg(60)->Arg(LargestLimitOrder)->Unit(benchmark::kMicrosecond);

void BM_ConvergenceFromAFreshTable(benchmark::State& state)
{
    const auto largest = static_cast<int>(state.range(0));
    for (auto _ : state) {
        LimitTable table;
        benchmark::DoNotOptimize(ConvergenceOf(table, largest));
    }
}
BENCHMARK(BM_ConvergenceFromAFreshTable)->Arg(60)->Arg(LargestLimitOrder)->Unit(benchmark::kMillisecond);

void BM_DistributionFunctionView(benchmark::State& state)
{
    const auto N = static_cast<int>(state.range(0));
    LimitTable table;
    table.Figures(LargestLimitOrder);
    for (auto _ : state)
        benchmark::DoNotOptimize(DistributionFunctionOf(N, table.Distribution(N)));
}
BENCHMARK(BM_DistributionFunctionView)->Arg(60)->Arg(LargestLimitOrder)->Unit(benchmark::kMillisecond);

} // namespace
