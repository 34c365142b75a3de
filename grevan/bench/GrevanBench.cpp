// Grevan's speed on the default graph (grevan/data/gm1000.08):
//   BM_GreedyWalk        the one-pass walk alone (Weights reset from
//                        OrigWeights outside the timing)
//   BM_LiteralGreedyWalk the query-by-query walk on the same graph, for the ratio
//   BM_PrimSpanningForest the true minimal spanning tree of the same graph
//   BM_LoadGraph         LoadGraph from the file, gathering the details
//   BM_ReadAndFromChars  baseline: read the file whole and tokenise every
//                        number with std::from_chars
//   BM_LoadGraphBytes    the parser alone, on the file's bytes in memory
//   BM_ReaderFromFile/R, BM_ReaderFromBytes/R
//                        the same two loads with the whole-triple reader R
//                        (LoadGraphWith): Sse2 (the program's), Scalar (its
//                        byte-by-byte twin) or None (the general reader alone)
// Side by side with other builds of the loader: side_by_side.sh.
#include "Graf.h"
#include "GrafTriples.h"
#include "LiteralWalk.h"
#include "SpanningForest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace {

const char* const DefaultGraphPath = GREVAN_DATA_DIR "/gm1000.08";

TGraph& LoadedGraph()
{
    static const std::unique_ptr<TGraph> graph = [] {
        auto g = std::make_unique<TGraph>();
        TLoadDetails details;
        LoadGraph(*g, GraphFile(DefaultGraphPath), details);
        return g;
    }();
    return *graph;
}

std::string ReadWhole(const char* path)
{
    std::string bytes;
    if (std::FILE* file = std::fopen(path, "rb")) {
        std::fseek(file, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    return bytes;
}

std::int64_t FileBytes()
{
    static const auto bytes = static_cast<std::int64_t>(ReadWhole(DefaultGraphPath).size());
    return bytes;
}

// The fastest repetition, the figure least disturbed by other work on the
// machine (run with --benchmark_repetitions=N).
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// Registers a benchmark made at run time, timed in milliseconds with its fastest repetition.
template <typename Run>
void RegisterInMilliseconds(const std::string& name, Run run)
{
    benchmark::RegisterBenchmark(name.c_str(), run)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);
}

template <TWalk (*Walk)(TGraph&)>
void WalkBenchmark(benchmark::State& state)
{
    TGraph& graph = LoadedGraph();
    std::uint32_t length = 0;
    for (auto _ : state) {
        state.PauseTiming();
        graph.Weights = graph.OrigWeights;
        state.ResumeTiming();
        const TWalk walk = Walk(graph);
        length = WalkLength;
        benchmark::DoNotOptimize(length);
        if (walk.Stop != WalkStop::None)
            state.SkipWithError("the walk stopped");
    }
    state.counters["WalkLength"] = length;
}

void BM_GreedyWalk(benchmark::State& state)
{
    WalkBenchmark<&GreedyWalk>(state);
}
BENCHMARK(BM_GreedyWalk)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);

void BM_LiteralGreedyWalk(benchmark::State& state)
{
    WalkBenchmark<&LiteralGreedyWalk>(state);
}
BENCHMARK(BM_LiteralGreedyWalk)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);

void BM_PrimSpanningForest(benchmark::State& state)
{
    const TGraph& graph = LoadedGraph();
    TSpanningForest forest;
    for (auto _ : state) {
        forest = PrimSpanningForest(graph);
        benchmark::DoNotOptimize(forest);
    }
    state.counters["TreeWeight"] = forest.Weight;
}
BENCHMARK(BM_PrimSpanningForest)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);

// The load from the file with `reader` taking the plain triples.
void LoadFromFile(benchmark::State& state, WholeTripleReader reader)
{
    TGraph& graph = LoadedGraph();
    TLoadDetails details;
    for (auto _ : state) {
        LoadGraphWith(graph, GraphFile(DefaultGraphPath), details, reader);
        benchmark::DoNotOptimize(graph.Weights[999][998]);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileBytes());
}

// The load of the file's bytes in memory with `reader` taking the plain triples.
void LoadFromBytes(benchmark::State& state, WholeTripleReader reader)
{
    TGraph& graph = LoadedGraph();
    const std::string bytes = ReadWhole(DefaultGraphPath);
    TLoadDetails details;
    for (auto _ : state) {
        LoadGraphWith(graph, GraphBytes(bytes), details, reader);
        benchmark::DoNotOptimize(graph.Weights[999][998]);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void BM_LoadGraph(benchmark::State& state)
{
    TGraph& graph = LoadedGraph();
    TLoadDetails details;
    for (auto _ : state) {
        LoadGraph(graph, GraphFile(DefaultGraphPath), details);
        benchmark::DoNotOptimize(graph.Weights[999][998]);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileBytes());
}
BENCHMARK(BM_LoadGraph)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);

// The default graph with each edge listed both ways, in a file of its own:
// half the triples overwrite a cell, which only the details count. Each
// edge's two lines stand together, or (`late`) all edges come once and then
// all again, so that the first overwrite lies halfway through the file.
std::string BothWaysFile(bool late)
{
    const std::string name =
        (std::filesystem::temp_directory_path() / (late ? "grevan_bench_late.08" : "grevan_bench_both_ways.08"))
            .string();
    const TGraph& graph = LoadedGraph();
    std::string text[2];
    for (unsigned u = 1; u < VertexLimit; ++u) {
        for (unsigned v = u + 1; v < VertexLimit; ++v) {
            const unsigned w = graph.OrigWeights[u][v];
            if (w == NoEdge)
                continue;
            text[0] += std::to_string(u) + ' ' + std::to_string(v) + ' ' + std::to_string(w) + '\n';
            text[late ? 1 : 0] += std::to_string(v) + ' ' + std::to_string(u) + ' ' + std::to_string(w) + '\n';
        }
    }
    text[0] += text[1];
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file) {
        std::fwrite(text[0].data(), 1, text[0].size(), file);
        std::fclose(file);
    }
    return name;
}

// The file listing each edge both ways: the load a run times, and with the
// details finished too (the load as it was before their part moved out).
void BM_LoadBothWays(benchmark::State& state, bool late, bool finished)
{
    const auto graph = std::make_unique<TGraph>();
    const std::string path = BothWaysFile(late);
    TLoadDetails details;
    for (auto _ : state) {
        LoadGraphForRun(*graph, GraphFile(path.c_str()), details);
        if (finished)
            FinishLoadDetails(*graph, details);
        benchmark::DoNotOptimize(graph->Weights[999][998]);
    }
    if (!finished)
        FinishLoadDetails(*graph, details);
    state.counters["overwrites"] = details.OverwrittenEdge.Count;
}
// Both files, each with the load alone and with the details finished:
// BM_LoadBothWays/timed_load, /with_details, /late_timed_load, /late_with_details.
const bool BothWaysBenchmarks = [] {
    for (const bool late : {false, true}) {
        for (const bool finished : {false, true}) {
            const std::string name =
                std::string("BM_LoadBothWays/") + (late ? "late_" : "") + (finished ? "with_details" : "timed_load");
            RegisterInMilliseconds(
                name, [late, finished](benchmark::State& state) { BM_LoadBothWays(state, late, finished); });
        }
    }
    return true;
}();

void BM_ReadAndFromChars(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string bytes = ReadWhole(DefaultGraphPath);
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        std::uint64_t sum = 0;
        while (p != end) {
            if (static_cast<unsigned char>(*p) <= 32) {
                ++p;
                continue;
            }
            int value = 0;
            const auto result = std::from_chars(p, end, value);
            if (result.ec != std::errc())
                break;
            sum += static_cast<unsigned>(value);
            p = result.ptr;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileBytes());
}
BENCHMARK(BM_ReadAndFromChars)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);

void BM_LoadGraphBytes(benchmark::State& state)
{
    TGraph& graph = LoadedGraph();
    const std::string bytes = ReadWhole(DefaultGraphPath);
    TLoadDetails details;
    for (auto _ : state) {
        LoadGraph(graph, GraphBytes(bytes), details);
        benchmark::DoNotOptimize(graph.Weights[999][998]);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadGraphBytes)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);

// The two loads again with each whole-triple reader, side by side in one run.
const bool ReaderBenchmarks = [] {
    const std::pair<const char*, WholeTripleReader> readers[] = {
        {"Sse2", &StorePlainTriplesSse2},
        {"Scalar", &StorePlainTriplesScalar},
        {"None", nullptr},
    };
    const std::pair<const char*, void (*)(benchmark::State&, WholeTripleReader)> loads[] = {
        {"BM_ReaderFromFile/", &LoadFromFile},
        {"BM_ReaderFromBytes/", &LoadFromBytes},
    };
    for (const auto& [prefix, load] : loads) {
        for (const auto& [name, reader] : readers) {
            RegisterInMilliseconds(std::string(prefix) + name,
                                   [load = load, reader = reader](benchmark::State& state) { load(state, reader); });
        }
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
