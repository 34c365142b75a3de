// Speed of Kalvo's core: the engine's orders, the distribution files, the
// whole confirmation of order 10 (orders 2..10 computed, 18 files written),
// and the chart's record of the orders.
#include "ChartRecord.h"
#include "DistributionFiles.h"
#include "InversionEngine.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// An empty folder under the system's temporary folder (TMPDIR), removed with
// its files when the benchmark ends.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "kalvo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Orders 2..10 computed in sequence after a clear, as confirming 10 right
// after an activation does; each order's distribution goes to perOrder.
template <class PerOrder>
void ComputeOrdersTwoToTen(PerOrder&& perOrder)
{
    std::int32_t total = 0;
    TEloszlas dist{};
    ClearDistributions();
    for (std::int32_t k = 2; k <= 10; ++k) {
        ComputeDistribution(k, total, dist);
        perOrder(static_cast<std::uint8_t>(k), dist);
    }
}

// What confirming 10 right after an activation computes.
void BM_ComputeOrdersTwoToTen(benchmark::State& state)
{
    for (auto _ : state)
        ComputeOrdersTwoToTen([](std::uint8_t, TEloszlas& dist) { benchmark::DoNotOptimize(dist); });
}
BENCHMARK(BM_ComputeOrdersTwoToTen)->Unit(benchmark::kMillisecond);

// One order alone. Orders up to 7 enumerate and need nothing stored; 8..10
// read the row below, which is computed once before timing (recomputing an
// order leaves that row as it was).
void BM_ComputeOneOrder(benchmark::State& state)
{
    const auto N = static_cast<std::int32_t>(state.range(0));
    std::int32_t total = 0;
    TEloszlas dist{};
    ClearDistributions();
    for (std::int32_t k = 2; k < N; ++k)
        ComputeDistribution(k, total, dist);
    for (auto _ : state) {
        ComputeDistribution(N, total, dist);
        benchmark::DoNotOptimize(dist);
        benchmark::DoNotOptimize(total);
    }
    ClearDistributions();
}
BENCHMARK(BM_ComputeOneOrder)->DenseRange(2, 10)->Unit(benchmark::kMicrosecond);

// All 20 files of orders 1..10, distributions computed beforehand.
void BM_WriteAllFiles(benchmark::State& state)
{
    const ScratchFolder folder;
    TEloszlas dists[11]{};
    std::int32_t total = 0;
    ClearDistributions();
    for (std::int32_t k = 1; k <= 10; ++k)
        ComputeDistribution(k, total, dists[k]);
    for (auto _ : state) {
        for (std::uint8_t N = 1; N <= 10; ++N)
            WriteDistributionFiles(N, dists[N], folder.path());
    }
    ClearDistributions();
}
BENCHMARK(BM_WriteAllFiles)->Unit(benchmark::kMillisecond);

// The whole confirmation of 10: each order computed, then its two files
// written, orders 2..10 in sequence after a clear.
void BM_ConfirmTen(benchmark::State& state)
{
    const ScratchFolder folder;
    for (auto _ : state) {
        ComputeOrdersTwoToTen(
            [&](std::uint8_t N, const TEloszlas& dist) { WriteDistributionFiles(N, dist, folder.path()); });
    }
    ClearDistributions();
}
BENCHMARK(BM_ConfirmTen)->Unit(benchmark::kMillisecond);

// Recording orders 1..10 for the chart, new to the record and then handed
// over again unchanged: all that a chart window not yet shown adds to a
// confirmation of 10 and to the next one.
void BM_RecordTenOrdersForTheChart(benchmark::State& state)
{
    TEloszlas dists[11]{};
    std::int32_t total = 0;
    ClearDistributions();
    for (std::int32_t k = 1; k <= 10; ++k)
        ComputeDistribution(k, total, dists[k]);
    ClearDistributions();
    ChartRecord record;
    for (auto _ : state) {
        record.Clear();
        for (int pass = 0; pass < 2; ++pass) {
            for (std::uint8_t N = 1; N <= 10; ++N)
                benchmark::DoNotOptimize(record.Record(N, dists[N]));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordTenOrdersForTheChart);

} // namespace

BENCHMARK_MAIN();
