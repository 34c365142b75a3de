/*
 * Runs the graph loader on a file or on text in memory and boils the record it leaves down to a
 * flat report, so that two loads can be compared field by field. A file load goes from a working
 * folder to a child process, which measures its time and peak memory; a memory load runs in the
 * test itself and fills no measurements. Both end in the same summary step, even after a
 * GraphError, so a failed load also shows what it had stored. The remaining functions judge such
 * reports, write large files, or build the matrix a test expects.
 */
#include "FaultTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

void Summarise(const TGraph& graph, LoadReport& report)
{
    report.edgeCount = graph.EdgeCount;
    report.weightsHash = MatrixHash(graph.Weights);
    report.matricesAgree = graph.Weights == graph.OrigWeights;
    report.present = graph.Present;
}

// Reads a "VmHWM:" style line of /proc/self/status in KiB; -1 when absent.
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        // The colon must follow the name directly, so a field whose name merely begins with
        // `field` does not match. The size test comes before the indexing; stol then skips the
        // blanks and stops at the unit.
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stol(line.substr(length + 1));
    }
    return -1;
}

// Starts the peak resident size afresh from the current size; false where
// the kernel does not allow it.
bool ResetPeakMemory()
{
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (!file)
        return false;
    const bool written = std::fputs("5", file) >= 0;
    // stdio may hold the text back until the close, so a refusal by the kernel can surface only
    // here. fclose stands first in the condition so the file is closed even when fputs failed.
    return std::fclose(file) == 0 && written;
}

void MeasuredLoad(LoadReport& report)
{
    auto graph = FreshGraph(); // zeroed, so its pages are resident before the measurement
    const bool peakReset = ResetPeakMemory();
    // Without a reset an earlier, higher peak would hide the load's growth, so the figure then
    // stays at -1, unknown.
    const long before = peakReset ? StatusKiB("VmHWM") : -1;
    const auto start = std::chrono::steady_clock::now();
    try {
        LoadGraph(*graph);
    } catch (const GraphError& e) {
        report.error = e.Code();
        std::snprintf(report.message, sizeof report.message, "%s", e.what());
    } catch (const std::exception& e) {
        // Any other standard exception becomes -1, which ExpectClearOutcome reports as unexpected.
        // Caught here, it still reaches the test as a report with its message, cut to fit the
        // array.
        report.error = -1;
        std::snprintf(report.message, sizeof report.message, "not a GraphError: %s", e.what());
    }
    report.elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    const long after = StatusKiB("VmHWM");
    if (before >= 0 && after >= 0)
        report.peakGrowthKiB = after - before;
    // Comes after both measurements, so hashing and comparing the matrices adds to neither.
    Summarise(*graph, report);
}

} // namespace

std::uint64_t MatrixHash(const TWeightMatrix& matrix)
{
    // Each cell is mixed in before the multiplication, so the order of the cells counts. The
    // product wraps modulo 2^64, as unsigned arithmetic does.
    std::uint64_t hash = 14695981039346656037u;
    for (const auto& row : matrix) {
        for (const std::uint8_t cell : row)
            hash = (hash ^ cell) * 1099511628211u;
    }
    return hash;
}

ChildLoad LoadInChild(Who who)
{
    // A fresh report has error 0, which reads as success, so look at `refused` and `failure`
    // before trusting `report`.
    ChildLoad load;
    const ChildEnd end = RunInChild<LoadReport>(who, ChildTimeLimitSeconds, load.report, &MeasuredLoad);
    load.refused = end.refused;
    load.failure = end.failure;
    return load;
}

ChildLoad LoadFileInChild(const std::string& bytes)
{
    // Must come before the write and outlive the child, which loads the file from this folder.
    WorkingFolder folder;
    WriteBytes(GraphFileName, bytes);
    return LoadInChild();
}

LoadReport LoadFromMemory(const std::string& text)
{
    // Time and memory growth keep their defaults here, so ExpectSameLoad leaves both out.
    LoadReport report;
    auto graph = FreshGraph();
    try {
        LoadBytes(*graph, text);
    } catch (const GraphError& e) {
        report.error = e.Code();
        std::snprintf(report.message, sizeof report.message, "%s", e.what());
    }
    Summarise(*graph, report);
    return report;
}

void ExpectSameLoad(const LoadReport& actual, const LoadReport& expected)
{
    EXPECT_EQ(actual.error, expected.error);
    EXPECT_STREQ(actual.message, expected.message);
    EXPECT_EQ(actual.edgeCount, expected.edgeCount);
    EXPECT_EQ(actual.weightsHash, expected.weightsHash);
    EXPECT_TRUE(actual.present == expected.present);
    EXPECT_TRUE(actual.matricesAgree);
}

void ExpectClearOutcome(const LoadReport& report)
{
    switch (report.error) {
    case 0:
        break;
    case BadNumberErrorCode:
        EXPECT_STREQ(report.message, InvalidNumber.message.c_str());
        break;
    case VertexRangeErrorCode:
        // rfind from position 0 can match only at the start: "Vertex number out of range: -1."
        // passes whatever number follows the prefix.
        EXPECT_EQ(std::string(report.message).rfind("Vertex number out of range: ", 0), 0u) << report.message;
        break;
    default:
        ADD_FAILURE() << "unexpected error " << report.error << ": " << report.message;
    }
}

void ExpectBoundedMemory(const LoadReport& report, const char* what, std::size_t fileSize)
{
    std::printf("[ measured ] %s: %zu bytes loaded in %lld ms, peak memory +%ld KiB\n", what, fileSize,
                report.elapsedMs, report.peakGrowthKiB);
    if (report.peakGrowthKiB < 0) {
        std::printf("[ measured ] no peak memory figure on this kernel\n");
        return;
    }
    EXPECT_LE(report.peakGrowthKiB, MemoryBoundKiB) << what;
}

std::size_t WriteRepeated(const std::string& chunk, std::size_t times, const std::string& tail)
{
    std::FILE* file = std::fopen(GraphFileName, "wb");
    if (!file)
        throw std::runtime_error("cannot create the graph file");
    bool ok = true;
    for (std::size_t i = 0; i < times && ok; ++i)
        ok = std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    ok = ok && std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
    // Closes the file even after a short write, and counts a failed final flush as a failure.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        throw std::runtime_error("cannot write the graph file");
    return chunk.size() * times + tail.size();
}

// Row 0 and column 0 start at weight 0, every other cell at NoEdge, the diagonal included.
ExpectedGraph::ExpectedGraph() : weights(std::make_unique<TWeightMatrix>())
{
    (*weights)[0].fill(0);
    for (std::size_t r = 1; r < VertexLimit; ++r) {
        (*weights)[r].fill(NoEdge);
        (*weights)[r][0] = 0;
    }
}

// Both u and v must be below VertexLimit. Store(2, 3, 5) sets cells (2, 3) and (3, 2) to 5 and
// marks both vertices present; a later triple for the same pair overwrites the weight. The weight
// is cut to one byte, so 256 would be stored as 0.
void ExpectedGraph::Store(unsigned u, unsigned v, unsigned w)
{
    (*weights)[u][v] = (*weights)[v][u] = static_cast<std::uint8_t>(w);
    present[u] = present[v] = true;
}
