// The graph file as a user might leave it: unreadable, hundreds of
// megabytes long, one endless line, binary garbage, a number of a hundred
// thousand digits. Each load goes through the real file path, LoadGraph in
// a temporary working folder, in a forked child that reports what it
// loaded, how long it took and how much its peak memory grew. A load that
// hangs is ended by an alarm and fails the test.
#include "Graf.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define GREVAN_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GREVAN_TEST_ASAN 1
#endif
#endif

namespace {

constexpr std::size_t MiB = 1024 * 1024;

#if defined(GREVAN_TEST_ASAN)
// The sanitizer build is unoptimised and checks every byte the reader
// touches: the big files are smaller there, so that it stays within seconds.
constexpr std::size_t BigFileSize = 48 * MiB;
constexpr std::size_t LongLineSize = 16 * MiB;
#else
constexpr std::size_t BigFileSize = 200 * MiB;
constexpr std::size_t LongLineSize = 50 * MiB;
#endif

// Peak memory a load may add, whatever the file's size: the reader keeps
// one 64 KiB block inside the record; the rest is the program's own first
// use of stdio and of exceptions (0.5 to 2 MiB). Every big file here is
// larger, so a reader that held a file whole would show.
constexpr long MemoryBoundKiB = 8 * 1024;

// A child still loading after this long is taken to hang.
constexpr unsigned ChildTimeLimitSeconds = 120;

// The exit code of a child whose switch to the unprivileged user was refused.
constexpr int RefusedExitCode = 77;

// What a load left, in a form a child can send through a pipe.
struct LoadReport {
    int error = 0;                  // GraphError's code; 0 when the load succeeded
    char message[96] = {};          // its message
    std::uint32_t edgeCount = 0;
    std::uint64_t weightsHash = 0;  // of Weights, row by row
    bool matricesAgree = false;     // Weights == OrigWeights
    std::array<bool, VertexLimit> present{};
    long peakGrowthKiB = -1;        // peak resident memory added by the load; -1 unknown
    long long elapsedMs = 0;
};

std::uint64_t MatrixHash(const TWeightMatrix& matrix)
{
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    for (const auto& row : matrix) {
        for (const std::uint8_t cell : row)
            hash = (hash ^ cell) * 1099511628211u;
    }
    return hash;
}

void Summarise(const TGraph& graph, LoadReport& report)
{
    report.edgeCount = graph.EdgeCount;
    report.weightsHash = MatrixHash(graph.Weights);
    report.matricesAgree = graph.Weights == graph.OrigWeights;
    report.present = graph.Present;
}

// The outcome of a loading child.
struct ChildResult {
    bool refused = false;  // the child could not become the unprivileged user
    std::string failure;   // why no report came, empty when one did
    LoadReport report;
};

// Reads a "VmHWM:" style line of /proc/self/status in KiB; -1 when absent.
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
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
    return std::fclose(file) == 0 && written;
}

enum class Who { Me, Nobody };

// Becomes uid and gid 65534 when running as root (so that permission bits
// apply); as another user they apply already.
bool DropToNobody()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::geteuid() == 65534;
}

[[noreturn]] void RunChild(int out, Who who)
{
    if (who == Who::Nobody && !DropToNobody())
        ::_exit(RefusedExitCode);
    ::alarm(ChildTimeLimitSeconds);
    LoadReport report;
    auto graph = FreshGraph(); // zeroed, so its pages are resident before the measurement
    const bool peakReset = ResetPeakMemory();
    const long before = peakReset ? StatusKiB("VmHWM") : -1;
    const auto start = std::chrono::steady_clock::now();
    try {
        LoadGraph(*graph);
    } catch (const GraphError& e) {
        report.error = e.Code();
        std::snprintf(report.message, sizeof report.message, "%s", e.what());
    } catch (const std::exception& e) {
        report.error = -1;
        std::snprintf(report.message, sizeof report.message, "not a GraphError: %s", e.what());
    }
    report.elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    const long after = StatusKiB("VmHWM");
    if (before >= 0 && after >= 0)
        report.peakGrowthKiB = after - before;
    Summarise(*graph, report);
    const char* bytes = reinterpret_cast<const char*>(&report);
    std::size_t left = sizeof report;
    while (left > 0) {
        const ssize_t written = ::write(out, bytes, left);
        if (written <= 0)
            ::_exit(3);
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    ::_exit(0);
}

// Loads "gm1000.08" of the working folder in a forked child, as `who`.
ChildResult LoadInChild(Who who = Who::Me)
{
    ChildResult result;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        result.failure = "no pipe";
        return result;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        result.failure = "no fork";
        return result;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        RunChild(pipeEnds[1], who);
    }
    ::close(pipeEnds[1]);
    char* bytes = reinterpret_cast<char*>(&result.report);
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], bytes + got, sizeof result.report - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        result.failure = WTERMSIG(status) == SIGALRM
            ? "the load did not end within " + std::to_string(ChildTimeLimitSeconds) + " s"
            : "the loading child died of signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) == RefusedExitCode) {
        result.refused = true;
    } else if (WEXITSTATUS(status) != 0 || got != sizeof result.report) {
        result.failure = "the loading child exited with " + std::to_string(WEXITSTATUS(status));
    }
    return result;
}

// The record a load of `text` from memory leaves; the in-memory path is
// held to a plain reading of the rules elsewhere, so the file path must
// give the same.
LoadReport LoadFromMemory(const std::string& text)
{
    LoadReport report;
    auto graph = FreshGraph();
    try {
        LoadGraphFromBytes(*graph, text);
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

// A clear error is one of the loader's own, with its own message.
void ExpectClearOutcome(const LoadReport& report)
{
    switch (report.error) {
    case 0:
        break;
    case BadNumberErrorCode:
        EXPECT_STREQ(report.message, "Invalid numeric input");
        break;
    case VertexRangeErrorCode:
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

// Writes `chunk` `times` times, then `tail`, to the graph file; returns the size.
std::size_t WriteRepeated(const std::string& chunk, std::size_t times, const std::string& tail)
{
    std::FILE* file = std::fopen(GraphFileName, "wb");
    if (!file)
        throw std::runtime_error("cannot create the graph file");
    bool ok = true;
    for (std::size_t i = 0; i < times && ok; ++i)
        ok = std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    ok = ok && std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        throw std::runtime_error("cannot write the graph file");
    return chunk.size() * times + tail.size();
}

// The triples of a piece of graph text, applied to a fresh record's
// matrix as the loader stores them.
struct ExpectedGraph {
    ExpectedGraph()
        : weights(std::make_unique<TWeightMatrix>())
    {
        (*weights)[0].fill(0);
        for (std::size_t r = 1; r < VertexLimit; ++r) {
            (*weights)[r].fill(NoEdge);
            (*weights)[r][0] = 0;
        }
    }
    void Store(unsigned u, unsigned v, unsigned w)
    {
        (*weights)[u][v] = (*weights)[v][u] = static_cast<std::uint8_t>(w);
        present[u] = present[v] = true;
    }
    std::unique_ptr<TWeightMatrix> weights;
    std::array<bool, VertexLimit> present{};
};

// ---------------------------------------------------------------------------
// An unreadable file: the permission bits refuse the open, I/O error 104.

struct ModeCase {
    const char* name;
    mode_t mode;
    int error;
};

const ModeCase ModeCases[] = {
    {"NoPermissionAtAll", 0000, NotOpenErrorCode},
    {"WriteOnly", 0200, NotOpenErrorCode},
    {"ReadableByAllStillLoads", 0444, 0},
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreadableGraphFile : public testing::TestWithParam<ModeCase> {};

TEST_P(UnreadableGraphFile, RefusedOpenIsIoError104)
{
    const ModeCase& c = GetParam();
    WorkingFolder folder;
    // The unprivileged child must be able to enter the folder.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    WriteBytes(GraphFileName, "1 2 5\n2 3 7\n");
    ASSERT_EQ(::chmod(GraphFileName, c.mode), 0);

    const ChildResult result = LoadInChild(Who::Nobody);
    if (result.refused)
        GTEST_SKIP() << "this machine refuses the switch to uid 65534, so the permission bits cannot be tried as root";
    ASSERT_EQ(result.failure, "");
    const LoadReport& report = result.report;
    EXPECT_EQ(report.error, c.error);
    if (c.error == 0) {
        EXPECT_EQ(report.edgeCount, 3u);
    } else {
        EXPECT_STREQ(report.message, "I/O error 104");
        EXPECT_EQ(report.edgeCount, 0u);
        EXPECT_TRUE(std::none_of(report.present.begin(), report.present.end(), [](bool p) { return p; }));
    }
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, UnreadableGraphFile, testing::ValuesIn(ModeCases),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Something other than a file under the graph's name: a pipe would block the
// open for ever and an endless device would never end the data; both are
// refused like a file that cannot be opened.
struct SpecialCase {
    const char* name;
    void (*make)();
};

const SpecialCase SpecialCases[] = {
    {"PipeWithoutWriter", [] { ASSERT_EQ(::mkfifo(GraphFileName, 0644), 0); }},
    {"LinkToEndlessDevice", [] { ASSERT_EQ(::symlink("/dev/zero", GraphFileName), 0); }},
};

class SpecialGraphFile : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialGraphFile, IsRefusedAsIoError104WithoutWaiting)
{
    WorkingFolder folder;
    GetParam().make();
    const ChildResult result = LoadInChild();
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.report.error, 104);
    EXPECT_STREQ(result.report.message, "I/O error 104");
    EXPECT_EQ(result.report.edgeCount, 0u);
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, SpecialGraphFile, testing::ValuesIn(SpecialCases),
                         [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Big files: read in full, in bounded memory.

// About a megabyte of "u v w" lines over the whole vertex range with
// weights of one to three digits, then a long run of blanks of every kind
// (carriage returns among them, never directly after a number, so the list
// goes on).
std::string BlanksAndDigitsPeriod(ExpectedGraph& expected, std::size_t& triples)
{
    TestRandom random{2000};
    std::string text;
    const char* afterWeight[] = {"\n", " \n", " ", "\t\n"};
    for (triples = 0; triples < 65536; ++triples) {
        const unsigned u = 1 + random.Below(999);
        const unsigned v = 1 + random.Below(999);
        const unsigned w = random.Below(255);
        text += std::to_string(u) + (random.Below(8) == 0 ? "  " : " ") + std::to_string(v) + ' ' + std::to_string(w)
            + afterWeight[random.Below(4)];
        expected.Store(u, v, w);
    }
    const char blanks[] = {' ', ' ', ' ', '\t', '\n', '\r', '\0', '\v', '\f'};
    text += ' ';
    for (std::size_t i = 0; i < 256 * 1024; ++i)
        text += blanks[random.Below(sizeof blanks)];
    return text;
}

TEST(BigGraphFile, HundredsOfMegabytesOfBlanksAndDigits)
{
    WorkingFolder folder;
    ExpectedGraph expected;
    std::size_t triples = 0;
    const std::string period = BlanksAndDigitsPeriod(expected, triples);
    const std::size_t periods = (BigFileSize + period.size() - 1) / period.size();
    const std::size_t size = WriteRepeated(period, periods, "");
    // The file ends in blanks: one more triple (0, 0, 0).
    expected.Store(0, 0, 0);
    (*expected.weights)[0][0] = NoEdge;

    const ChildResult result = LoadInChild();
    ASSERT_EQ(result.failure, "");
    const LoadReport& report = result.report;
    EXPECT_EQ(report.error, 0) << report.message;
    EXPECT_EQ(report.edgeCount, periods * triples + 1);
    EXPECT_EQ(report.weightsHash, MatrixHash(*expected.weights));
    EXPECT_TRUE(report.present == expected.present);
    EXPECT_TRUE(report.matricesAgree);
    ExpectBoundedMemory(report, "blanks and digits", size);
}

TEST(BigGraphFile, OneHugeLineWithoutLineEnd)
{
    WorkingFolder folder;
    ExpectedGraph expected;
    TestRandom random{50};
    std::string period;
    const std::size_t triples = 100000;
    for (std::size_t i = 0; i < triples; ++i) {
        const unsigned u = 1 + random.Below(999);
        const unsigned v = 1 + random.Below(999);
        const unsigned w = random.Below(256);
        period += std::to_string(u) + ' ' + std::to_string(v) + ' ' + std::to_string(w) + ' ';
        expected.Store(u, v, w);
    }
    const std::size_t periods = (LongLineSize + period.size() - 1) / period.size();
    // The last number is the file's last byte: no end triple.
    const std::string last = period.substr(0, period.size() - 1);
    const std::size_t size = WriteRepeated(period, periods - 1, last);
    (*expected.weights)[0][0] = NoEdge;

    const ChildResult result = LoadInChild();
    ASSERT_EQ(result.failure, "");
    const LoadReport& report = result.report;
    EXPECT_EQ(report.error, 0) << report.message;
    EXPECT_EQ(report.edgeCount, periods * triples);
    EXPECT_EQ(report.weightsHash, MatrixHash(*expected.weights));
    EXPECT_TRUE(report.present == expected.present);
    EXPECT_FALSE(report.present[0]);
    ExpectBoundedMemory(report, "one line", size);
}

// ---------------------------------------------------------------------------
// Binary garbage: a clear error or a correct load, the same as from memory.

struct GarbageCase {
    const char* name;
    std::string (*make)();
};

std::string RandomBytes(std::size_t size, std::uint64_t seed, const std::string& excluded)
{
    TestRandom random{seed};
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        do
            c = static_cast<char>(random.Below(256));
        while (excluded.find(c) != std::string::npos);
    }
    return bytes;
}

std::string FromAlphabet(std::size_t size, std::uint64_t seed, const std::string& alphabet)
{
    TestRandom random{seed};
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = alphabet[random.Below(static_cast<unsigned>(alphabet.size()))];
    return bytes;
}

const GarbageCase GarbageCases[] = {
    {"AnyBytes", [] { return RandomBytes(2 * MiB, 1, ""); }},
    {"NoNulNoCtrlZ", [] { return RandomBytes(2 * MiB, 2, std::string("\0\x1a", 2)); }},
    {"NulsButNoCtrlZ", [] { return RandomBytes(2 * MiB, 3, "\x1a"); }},
    {"OnlyNuls", [] { return std::string(16 * MiB, '\0'); }},
    {"SmallDigitsBlanksAndNuls", [] { return FromAlphabet(2 * MiB, 4, std::string("0123456 \0\t\n\0", 12)); }},
    {"PictureUnderTheName", [] { return "\x89PNG\r\n\x1a\n" + RandomBytes(2 * MiB, 5, ""); }},
    {"GraphThenCtrlZThenGarbage", [] { return "1 2 5\n2 3 7\n\x1a" + RandomBytes(2 * MiB, 6, ""); }},
    {"DigitsAfterAValidStart",
     [] { return "1 2 5\n" + std::string(16 * MiB, '5') + " 3 4"; }},
};

void PrintTo(const GarbageCase& c, std::ostream* out)
{
    *out << c.name;
}

class GarbageGraphFile : public testing::TestWithParam<GarbageCase> {};

TEST_P(GarbageGraphFile, ClearErrorOrCorrectLoad)
{
    const GarbageCase& c = GetParam();
    WorkingFolder folder;
    const std::string bytes = c.make();
    WriteBytes(GraphFileName, bytes);

    const ChildResult result = LoadInChild();
    ASSERT_EQ(result.failure, "");
    ExpectClearOutcome(result.report);
    ExpectSameLoad(result.report, LoadFromMemory(bytes));
    ExpectBoundedMemory(result.report, c.name, bytes.size());
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, GarbageGraphFile, testing::ValuesIn(GarbageCases),
                         [](const testing::TestParamInfo<GarbageCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Numbers far longer than 32 characters: "Invalid numeric input", read past
// in one go, whatever their length.

struct LongTokenCase {
    const char* name;
    std::string (*make)();
    std::uint32_t edgeCount; // triples stored before the error
};

const LongTokenCase LongTokenCases[] = {
    {"HundredThousandDigitsAsWeight", [] { return "1 2 5\n3 4 " + std::string(100000, '7') + "\n5 6 7\n"; }, 1},
    {"HundredThousandDigitsFirst", [] { return std::string(100000, '4') + " 2 3\n"; }, 0},
    {"LeadingZerosOfTheValueOne", [] { return std::string(99999, '0') + "1 2 3\n"; }, 0},
    {"HundredThousandHexDigits", [] { return "1 2 $" + std::string(100000, 'F'); }, 0},
    {"TwentyMegabytesOfDigits", [] { return "1 2 5\n" + std::string(20 * MiB, '9'); }, 1},
};

void PrintTo(const LongTokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class LongTokenGraphFile : public testing::TestWithParam<LongTokenCase> {};

TEST_P(LongTokenGraphFile, InvalidNumericInput)
{
    const LongTokenCase& c = GetParam();
    WorkingFolder folder;
    const std::string text = c.make();
    WriteBytes(GraphFileName, text);

    const ChildResult result = LoadInChild();
    ASSERT_EQ(result.failure, "");
    const LoadReport& report = result.report;
    EXPECT_EQ(report.error, BadNumberErrorCode);
    EXPECT_STREQ(report.message, "Invalid numeric input");
    EXPECT_EQ(report.edgeCount, c.edgeCount);
    ExpectBoundedMemory(report, c.name, text.size());
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, LongTokenGraphFile, testing::ValuesIn(LongTokenCases),
                         [](const testing::TestParamInfo<LongTokenCase>& info) { return std::string(info.param.name); });

} // namespace
