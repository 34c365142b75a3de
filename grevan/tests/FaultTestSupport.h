#pragma once
// Helpers of the graph file fault tests: a load of "gm1000.08" in a forked
// child that reports what it loaded, how long it took and how much its peak
// memory grew; the same load from memory to compare with; big files written
// piece by piece; and the checks the tests share.

#include "Graf.h"
#include "TestSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Peak memory a load may add, whatever the file's size: the reader keeps
// one 64 KiB block inside the record; the rest is the program's own first
// use of stdio and of exceptions (0.5 to 2 MiB). Every big file of the tests
// is larger, so a reader that held a file whole would show.
inline constexpr long MemoryBoundKiB = 8 * 1024;

// A loading child still at work after this long is taken to hang.
inline constexpr unsigned ChildTimeLimitSeconds = 120;

// What a load left, in a form a child can send through a pipe.
struct LoadReport {
    int error = 0;         // GraphError's code; 0 when the load succeeded
    char message[96] = {}; // its message
    std::uint32_t edgeCount = 0;
    std::uint64_t weightsHash = 0; // of Weights, row by row
    bool matricesAgree = false;    // Weights == OrigWeights
    std::array<bool, VertexLimit> present{};
    long peakGrowthKiB = -1; // peak resident memory added by the load; -1 unknown
    long long elapsedMs = 0;
};

// FNV-1a over the matrix, row by row.
std::uint64_t MatrixHash(const TWeightMatrix& matrix);

// The outcome of a loading child.
struct ChildLoad {
    bool refused = false; // the child could not become the unprivileged user
    std::string failure;  // why no report came, empty when one did
    LoadReport report;
};

// Loads "gm1000.08" of the working folder with LoadGraph in a forked child,
// as `who`, measuring its time and peak memory.
ChildLoad LoadInChild(Who who = Who::Me);

// Writes `bytes` as "gm1000.08" in a fresh working folder and loads it in a
// forked child (LoadInChild).
ChildLoad LoadFileInChild(const std::string& bytes);

// The record a load of `text` from memory leaves; the in-memory path is
// held to the reference reading elsewhere, so the file path must give the
// same.
LoadReport LoadFromMemory(const std::string& text);

// The same outcome, message, count, cells and presence.
void ExpectSameLoad(const LoadReport& actual, const LoadReport& expected);

// A clear outcome: a load that succeeded, or one of the loader's own errors
// with its own message.
void ExpectClearOutcome(const LoadReport& report);

// Prints the load's size, time and peak memory, and holds the memory to
// MemoryBoundKiB where the kernel gives the figure.
void ExpectBoundedMemory(const LoadReport& report, const char* what, std::size_t fileSize);

// Writes `chunk` `times` times, then `tail`, to the graph file; returns the size.
std::size_t WriteRepeated(const std::string& chunk, std::size_t times, const std::string& tail);

// The triples of a piece of graph text, applied to a fresh record's
// matrix as the loader stores them.
struct ExpectedGraph {
    ExpectedGraph();
    void Store(unsigned u, unsigned v, unsigned w);
    std::unique_ptr<TWeightMatrix> weights;
    std::array<bool, VertexLimit> present{};
};
