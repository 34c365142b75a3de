// The lesson's extras on the default graph, beside the box's own work, in
// one run so the ratio holds on the same machine at the same moment:
//   BM_LoadAndWalk        what the box times: LoadGraph from the file and GreedyWalk
//   BM_WalkFromEveryStart the walk from each of the 1000 vertices
//   BM_PrimSteps          Prim's rule edge by edge
//   BM_SalesmanTwoOpt     the greedy salesman's path and 2-opt on it
//   BM_LessonExtras       the three above together (the figure held to 50 x BM_LoadAndWalk)
//   BM_ComputeLesson      everything the lesson's lines tell (Or-opt, the tree, the walk's statistics too)
#include "GreedyLesson.h"
#include "LessonText.h"
#include "SalesmanPath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const char* const LessonGraphPath = GREVAN_DATA_DIR "/gm1000.08";

double Least(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

struct TLoaded {
    std::unique_ptr<TGraph> Graph = std::make_unique<TGraph>();
    TLoadDetails Details;
    TWalk Walk{};
};

const TLoaded& Loaded()
{
    static const TLoaded loaded = [] {
        TLoaded l;
        LoadGraph(*l.Graph, GraphFile(LessonGraphPath), l.Details);
        auto copy = std::make_unique<TGraph>(*l.Graph);
        l.Walk = GreedyWalk(*copy);
        return l;
    }();
    return loaded;
}

void BM_LoadAndWalk(benchmark::State& state)
{
    auto graph = std::make_unique<TGraph>();
    TLoadDetails details;
    for (auto _ : state) {
        LoadGraph(*graph, GraphFile(LessonGraphPath), details);
        benchmark::DoNotOptimize(GreedyWalk(*graph));
    }
}
BENCHMARK(BM_LoadAndWalk)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);

void BM_WalkFromEveryStart(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkFromEveryStart(*Loaded().Graph));
}
BENCHMARK(BM_WalkFromEveryStart)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);

void BM_PrimSteps(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PrimSteps(*Loaded().Graph));
}
BENCHMARK(BM_PrimSteps)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);

std::uint64_t SalesmanTwoOpt(const TLoaded& loaded)
{
    const TGivenEdges edges = GivenEdges(*loaded.Graph, loaded.Details);
    TSalesmanPath path = GreedySalesmanPath(edges);
    return TwoOpt(edges, path.Greedy);
}

void BM_SalesmanTwoOpt(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SalesmanTwoOpt(Loaded()));
}
BENCHMARK(BM_SalesmanTwoOpt)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);

void BM_LessonExtras(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(WalkFromEveryStart(*Loaded().Graph));
        benchmark::DoNotOptimize(PrimSteps(*Loaded().Graph));
        benchmark::DoNotOptimize(SalesmanTwoOpt(Loaded()));
    }
}
BENCHMARK(BM_LessonExtras)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);

void BM_ComputeLesson(benchmark::State& state)
{
    const TLoaded& loaded = Loaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeLesson(*loaded.Graph, loaded.Details, loaded.Walk));
}
BENCHMARK(BM_ComputeLesson)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);

} // namespace
