// The graph file as a user might leave it: unreadable, hundreds of
// megabytes long, one endless line, binary garbage, a number of a hundred
// thousand digits. Each load goes through the real file path, LoadGraph in
// a temporary working folder, in a forked child that reports what it
// loaded, how long it took and how much its peak memory grew
// (FaultTestSupport). A load that hangs is ended by an alarm and fails the
// test.
#include "CaseTable.h"
#include "FaultTestSupport.h"
#include "Graf.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define GREVAN_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GREVAN_TEST_ASAN 1
#endif
#endif

namespace {

using grevan_test::PrintTo;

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

// ---------------------------------------------------------------------------
// An unreadable file: the permission bits refuse the open, I/O error 104.

struct ModeCase {
    const char* name;
    mode_t mode;
    Raised raised;
};

// clang-format off
const ModeCase ModeCases[] = {
    {.name = "NoPermissionAtAll", .mode = 0000, .raised = NotOpen},
    {.name = "WriteOnly", .mode = 0200, .raised = NotOpen},
    {.name = "ReadableByAllStillLoads", .mode = 0444, .raised = {}},
};
// clang-format on

class UnreadableGraphFile : public testing::TestWithParam<ModeCase> {};

TEST_P(UnreadableGraphFile, RefusedOpenIsIoError104)
{
    const ModeCase& c = GetParam();
    WorkingFolder folder;
    // The unprivileged child must be able to enter the folder.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    WriteBytes(GraphFileName, "1 2 5\n2 3 7\n");
    ASSERT_EQ(::chmod(GraphFileName, c.mode), 0);

    const ChildLoad result = LoadInChild(Who::Nobody);
    if (result.refused)
        GTEST_SKIP() << "this machine refuses the switch to uid 65534, so the permission bits cannot be tried as root";
    ASSERT_EQ(result.failure, "");
    const LoadReport& report = result.report;
    EXPECT_EQ(report.error, c.raised.code);
    if (c.raised.code == 0) {
        EXPECT_EQ(report.edgeCount, 3u);
    } else {
        EXPECT_STREQ(report.message, c.raised.message.c_str());
        EXPECT_EQ(report.edgeCount, 0u);
        EXPECT_TRUE(std::none_of(report.present.begin(), report.present.end(), [](bool p) { return p; }));
    }
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, UnreadableGraphFile, testing::ValuesIn(ModeCases), grevan_test::RowName{});

// Something other than a file under the graph's name: a pipe would block the
// open for ever and an endless device would never end the data; both are
// refused like a file that cannot be opened.
struct SpecialCase {
    const char* name;
    void (*make)();
};

// clang-format off
const SpecialCase SpecialCases[] = {
    {.name = "PipeWithoutWriter", .make = [] { ASSERT_EQ(::mkfifo(GraphFileName, 0644), 0); }},
    {.name = "LinkToEndlessDevice", .make = [] { ASSERT_EQ(::symlink("/dev/zero", GraphFileName), 0); }},
};
// clang-format on

class SpecialGraphFile : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialGraphFile, IsRefusedAsIoError104WithoutWaiting)
{
    WorkingFolder folder;
    GetParam().make();
    const ChildLoad result = LoadInChild();
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.report.error, NotOpen.code);
    EXPECT_STREQ(result.report.message, NotOpen.message.c_str());
    EXPECT_EQ(result.report.edgeCount, 0u);
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, SpecialGraphFile, testing::ValuesIn(SpecialCases), grevan_test::RowName{});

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

    const ChildLoad result = LoadInChild();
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

    const ChildLoad result = LoadInChild();
    ASSERT_EQ(result.failure, "");
    const LoadReport& report = result.report;
    EXPECT_EQ(report.error, 0) << report.message;
    EXPECT_EQ(report.edgeCount, periods * triples);
    EXPECT_EQ(report.weightsHash, MatrixHash(*expected.weights));
    EXPECT_TRUE(report.present == expected.present);
    EXPECT_FALSE(report.present[0]);
    ExpectBoundedMemory(report, "one line", size);
}

// Loads the text `make` gives from a file in a child, then checks the load's
// report with `check` and holds its memory to the bound.
void LoadMadeFile(const char* name, std::string (*make)(),
                  const std::function<void(const LoadReport&, const std::string&)>& check)
{
    const std::string bytes = make();
    const ChildLoad result = LoadFileInChild(bytes);
    ASSERT_EQ(result.failure, "");
    check(result.report, bytes);
    ExpectBoundedMemory(result.report, name, bytes.size());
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

// clang-format off
const GarbageCase GarbageCases[] = {
    {.name = "AnyBytes", .make = [] { return RandomBytes(2 * MiB, 1, ""); }},
    {.name = "NoNulNoCtrlZ", .make = [] { return RandomBytes(2 * MiB, 2, std::string("\0\x1a", 2)); }},
    {.name = "NulsButNoCtrlZ", .make = [] { return RandomBytes(2 * MiB, 3, "\x1a"); }},
    {.name = "OnlyNuls", .make = [] { return std::string(16 * MiB, '\0'); }},
    {.name = "SmallDigitsBlanksAndNuls", .make = [] { return FromAlphabet(2 * MiB, 4, std::string("0123456 \0\t\n\0", 12)); }},
    {.name = "PictureUnderTheName", .make = [] { return "\x89PNG\r\n\x1a\n" + RandomBytes(2 * MiB, 5, ""); }},
    {.name = "GraphThenCtrlZThenGarbage", .make = [] { return "1 2 5\n2 3 7\n\x1a" + RandomBytes(2 * MiB, 6, ""); }},
    {.name = "DigitsAfterAValidStart",
     .make = [] { return "1 2 5\n" + std::string(16 * MiB, '5') + " 3 4"; }},
};
// clang-format on

class GarbageGraphFile : public testing::TestWithParam<GarbageCase> {};

TEST_P(GarbageGraphFile, ClearErrorOrCorrectLoad)
{
    const GarbageCase& c = GetParam();
    LoadMadeFile(c.name, c.make, [](const LoadReport& report, const std::string& bytes) {
        ExpectClearOutcome(report);
        ExpectSameLoad(report, LoadFromMemory(bytes));
    });
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, GarbageGraphFile, testing::ValuesIn(GarbageCases), grevan_test::RowName{});

// ---------------------------------------------------------------------------
// Numbers far longer than 32 characters: "Invalid numeric input", read past
// in one go, whatever their length.

struct LongTokenCase {
    const char* name;
    std::string (*make)();
    std::uint32_t edgeCount; // triples stored before the error
};

// clang-format off
const LongTokenCase LongTokenCases[] = {
    {.name = "HundredThousandDigitsAsWeight", .make = [] { return "1 2 5\n3 4 " + std::string(100000, '7') + "\n5 6 7\n"; }, .edgeCount = 1},
    {.name = "HundredThousandDigitsFirst", .make = [] { return std::string(100000, '4') + " 2 3\n"; }, .edgeCount = 0},
    {.name = "LeadingZerosOfTheValueOne", .make = [] { return std::string(99999, '0') + "1 2 3\n"; }, .edgeCount = 0},
    {.name = "HundredThousandHexDigits", .make = [] { return "1 2 $" + std::string(100000, 'F'); }, .edgeCount = 0},
    {.name = "TwentyMegabytesOfDigits", .make = [] { return "1 2 5\n" + std::string(20 * MiB, '9'); }, .edgeCount = 1},
};
// clang-format on

class LongTokenGraphFile : public testing::TestWithParam<LongTokenCase> {};

TEST_P(LongTokenGraphFile, InvalidNumericInput)
{
    const LongTokenCase& c = GetParam();
    LoadMadeFile(c.name, c.make, [&c](const LoadReport& report, const std::string&) {
        EXPECT_EQ(report.error, InvalidNumber.code);
        EXPECT_STREQ(report.message, InvalidNumber.message.c_str());
        EXPECT_EQ(report.edgeCount, c.edgeCount);
    });
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, LongTokenGraphFile, testing::ValuesIn(LongTokenCases),
                         grevan_test::RowName{});

} // namespace
