/*
 * Checks the text of an order's ratio and count files, how both are written to disk, and how
 * abandoned temporary files are cleared away. The text tests build strings in memory from
 * known::Distribution and compare them byte for byte, once more with a Hungarian locale in force.
 * The folder tests call WriteDistributionFiles in a fresh folder, then read the files back and
 * list the folder, so that a stray temporary would show as an extra name. The failing cases record
 * contents and names before the call and expect the same afterwards, because an order's two files
 * have to change together or not at all.
 */
#include "DistributionFiles.h"

#include "FileTestSupport.h"
#include "KnownAnswers.h"
#include "NumberText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using kalvo_test::AccessDenied;
using kalvo_test::ErrorOf;
using kalvo_test::NamesIn;
using kalvo_test::PrintTo;
using kalvo_test::ReadText;
using kalvo_test::WriteText;

// Splits at CR LF and drops the marks, so a text that ends in CR LF gives no empty last entry and
// an empty text gives no lines. A tail without CR LF is marked: "1\r\n2" becomes {"1", "2<no CR
// LF>"}, which then fails a comparison with the expected lines instead of passing unnoticed.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Order 3 has 6 permutations, with 1, 2, 2 and 1 of them at 0 to 3 inversions: 1/6 rounds up to
// 0.16666667 and 2/6 rounds down to 0.33333333.
const std::string Ratio3 = "0.16666667\r\n0.33333333\r\n0.33333333\r\n0.16666667\r\n";
const std::string Count3 = "1\r\n2\r\n2\r\n1\r\n";

TEST(DistributionFileText, Names)
{
    EXPECT_EQ(RatioFileName(1), "Eloszlas.1");
    EXPECT_EQ(RatioFileName(10), "Eloszlas.10");
    EXPECT_EQ(CountFileName(1), "Gyakorisag.1");
    EXPECT_EQ(CountFileName(10), "Gyakorisag.10");
}

TEST(DistributionFileText, SmallOrdersByteForByte)
{
    // The ratios are the counts over N!, so in order 4 they are over 24: 1/24 gives 0.04166667,
    // 3/24 gives 0.12500000 and 5/24 gives 0.20833333. The trailing zeros belong to the format.
    const struct {
        std::uint8_t N;
        std::string ratio;
        std::string count;
    } cases[] = {
        {.N = 1, .ratio = "1.00000000\r\n", .count = "1\r\n"},
        {.N = 2, .ratio = "0.50000000\r\n0.50000000\r\n", .count = "1\r\n1\r\n"},
        {.N = 3, .ratio = Ratio3, .count = Count3},
        {.N = 4,
         .ratio = "0.04166667\r\n0.12500000\r\n0.20833333\r\n0.25000000\r\n0.20833333\r\n0.12500000\r\n"
                  "0.04166667\r\n",
         .count = "1\r\n3\r\n5\r\n6\r\n5\r\n3\r\n1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("order " + std::to_string(c.N));
        const TEloszlas dist = known::Distribution(c.N);
        EXPECT_EQ(RatioFileText(c.N, dist), c.ratio);
        EXPECT_EQ(CountFileText(c.N, dist), c.count);
    }
    // Four lines of ten characters, each with the two bytes of CR LF: 4 * 12 = 48.
    EXPECT_EQ(Ratio3.size(), 48u);
}

TEST(DistributionFileText, OrderTen)
{
    const TEloszlas dist = known::Distribution(10);
    const std::string ratio = RatioFileText(10, dist);
    const std::vector<std::string> ratioLines = linesOf(ratio);
    const std::vector<std::string> countLines = linesOf(CountFileText(10, dist));
    // Order 10 has 10 * 9 / 2 = 45 as its largest inversion number, and 0 counts too, hence 46
    // lines. These are assertions because the indexing below would run past the end of a shorter
    // vector.
    ASSERT_EQ(ratioLines.size(), 46u);
    ASSERT_EQ(countLines.size(), 46u);
    EXPECT_EQ(ratio.size(), 46u * 12u);
    // 1 / 3628800 is about 0.000000276, which leaves only two significant digits at eight decimals
    // and must not turn into an exponent form.
    EXPECT_EQ(ratioLines[0], "0.00000028");
    EXPECT_EQ(ratioLines[22], "0.06909970");
    EXPECT_EQ(ratioLines[23], "0.06909970");
    EXPECT_EQ(ratioLines[45], "0.00000028");
    EXPECT_EQ(countLines[0], "1");
    EXPECT_EQ(countLines[22], "250749");
    EXPECT_EQ(countLines[23], "250749");
    EXPECT_EQ(countLines[45], "1");
}

TEST(DistributionFileText, EveryRatioIsExactlyRoundedForOrdersOneToTen)
{
    // The known files are worked out in integer arithmetic: round(c * 10^8 / N!)
    // with no ties arising, written as d.dddddddd.
    for (std::uint8_t N = 1; N <= 10; ++N) {
        SCOPED_TRACE("order " + std::to_string(N));
        const TEloszlas dist = known::Distribution(N);
        // The largest inversion number, and so the last line's index: 0 for order 1, which still
        // has one line, and 45 for order 10.
        const std::size_t M = static_cast<std::size_t>(N) * (N - 1) / 2;
        const std::vector<std::string> ratioLines = linesOf(RatioFileText(N, dist));
        const std::vector<std::string> countLines = linesOf(CountFileText(N, dist));
        ASSERT_EQ(ratioLines.size(), M + 1);
        ASSERT_EQ(countLines.size(), M + 1);
        EXPECT_EQ(ratioLines, linesOf(known::RatioFile(N)));
        EXPECT_EQ(countLines, linesOf(known::CountFile(N)));
        for (std::size_t k = 0; k <= M; ++k)
            EXPECT_EQ(ratioLines[k].size(), 10u) << "k = " << k;
    }
}

// Hungarian number marks for the C++ global locale where the library knows
// no named locale but "C" (MinGW's libstdc++): a decimal comma, and digits
// grouped by threes.
struct HungarianMarks : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return ' '; }
    // The character with the value 3, not the digit '3': numpunct reads each char as a group size
    // and repeats the last one, so 1234567 is written as "1 234 567".
    std::string do_grouping() const override { return "\3"; }
};

// Switches the C library and the C++ global locale to Hungarian, which writes
// decimal commas and groups thousands, and restores both afterwards. The
// locale is "hu_HU.UTF-8" on POSIX and "Hungarian_Hungary.1250" on Windows.
class HungarianLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a null name setlocale only reports the current setting. The result is copied into a
        // string because later setlocale calls may overwrite the buffer it points to.
        m_saved = std::setlocale(LC_ALL, nullptr);
        const char* name = nullptr;
        for (const char* candidate : {"hu_HU.UTF-8", "Hungarian_Hungary.1250"}) {
            // A non-null result means that the C library has already switched to this locale, so
            // the search stops at the first one that is known.
            if (std::setlocale(LC_ALL, candidate) != nullptr) {
                name = candidate;
                break;
            }
        }
        if (name == nullptr) {
#ifdef _WIN32
            FAIL() << "Windows has no Hungarian_Hungary.1250 locale";
#else
            GTEST_SKIP() << "the hu_HU.UTF-8 locale is not installed (scripts/setup.sh generates it)";
#endif
        }
        // Reached only with a locale found, since both FAIL and GTEST_SKIP return from SetUp.
        // GoogleTest calls TearDown even then, and the flag tells it whether the C++ global locale
        // was replaced.
        m_switched = true;
        std::locale hungarian;
        try {
            hungarian = std::locale(name);
        } catch (const std::runtime_error&) {
            // The classic locale with only the number marks exchanged. The locale object counts
            // references to the facet and deletes it with its last user, so the new needs no
            // delete here.
            hungarian = std::locale(std::locale::classic(), new HungarianMarks);
        }
        // global() hands back the locale it replaces, which TearDown needs.
        m_savedGlobal = std::locale::global(hungarian);
    }
    void TearDown() override
    {
        if (m_switched)
            std::locale::global(m_savedGlobal);
        // This has to come last: installing a named C++ global locale also sets the C library's
        // locale, which would undo a restoration made before it.
        std::setlocale(LC_ALL, m_saved.c_str());
    }

private:
    std::string m_saved;
    std::locale m_savedGlobal;
    bool m_switched = false;
};

TEST_F(HungarianLocale, TextsOfNumbersDoNotChange)
{
    // The locale really is in force: printf now writes a decimal comma.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");
    // A stream takes the global locale at its construction, so it has to be made after SetUp has
    // installed the Hungarian one.
    std::ostringstream stream;
    stream << 1234567;
    // The grouping character depends on where the locale came from, so the check is only that the
    // plain digits no longer appear.
    ASSERT_NE(stream.str(), "1234567") << "the C++ global locale groups digits";

    const TEloszlas dist3 = known::Distribution(3);
    const TEloszlas dist10 = known::Distribution(10);
    EXPECT_EQ(RatioFileText(3, dist3), Ratio3);
    EXPECT_EQ(CountFileText(3, dist3), Count3);
    const std::vector<std::string> ratio10 = linesOf(RatioFileText(10, dist10));
    ASSERT_EQ(ratio10.size(), 46u);
    EXPECT_EQ(ratio10[22], "0.06909970");
    EXPECT_EQ(linesOf(CountFileText(10, dist10))[22], "250749");
    EXPECT_EQ(RatioFileName(10), "Eloszlas.10");
    EXPECT_EQ(DecimalText(81648000), "81648000");
    // The separator comes from the argument alone: with the same locale in force, 22.5 is written
    // both with a comma and with a point.
    EXPECT_EQ(FloatText(22.5, ","), "22,5");
    EXPECT_EQ(FloatText(22.5, "."), "22.5");
    EXPECT_EQ(FloatText(1.0 / 3.0, "."), "0.333333333333333");
    EXPECT_EQ(ParseOrderText("10"), 10);
    // The comma is the decimal mark of the locale in force, yet the text still has to be refused
    // as an order.
    EXPECT_EQ(ParseOrderText("1,5"), std::nullopt);
}

// A fresh folder per test, and the paths of an order's two files in it.
class DistributionFolder : public kalvo_test::FreshFolder {
protected:
    fs::path ratioPath(std::uint8_t N) const { return folder() / RatioFileName(N); }
    fs::path countPath(std::uint8_t N) const { return folder() / CountFileName(N); }
};

TEST_F(DistributionFolder, WritesBothFilesByteExactly)
{
    WriteDistributionFiles(3, known::Distribution(3), folder());
    EXPECT_EQ(ReadText(ratioPath(3)), Ratio3);
    EXPECT_EQ(ReadText(countPath(3)), Count3);
    EXPECT_EQ(NamesIn(folder()), (std::vector<std::string>{"Eloszlas.3", "Gyakorisag.3"}));
}

TEST_F(DistributionFolder, WritesAllOrdersOneToTen)
{
    for (std::uint8_t N = 1; N <= 10; ++N) {
        const TEloszlas dist = known::Distribution(N);
        WriteDistributionFiles(N, dist, folder());
        // The order is turned into an int because a stream would print a std::uint8_t as a
        // character.
        EXPECT_EQ(ReadText(ratioPath(N)), known::RatioFile(N)) << "order " << int{N};
        EXPECT_EQ(ReadText(countPath(N)), known::CountFile(N)) << "order " << int{N};
    }
    // Two files for each of ten orders; a temporary left by one of the writes would raise the
    // number.
    EXPECT_EQ(NamesIn(folder()).size(), 20u);
}

TEST_F(DistributionFolder, OverwritesExistingFiles)
{
    // Longer old contents: the new files must not keep their tails.
    WriteText(ratioPath(3), std::string(500, 'r'));
    WriteText(countPath(3), std::string(500, 'c'));
    WriteDistributionFiles(3, known::Distribution(3), folder());
    EXPECT_EQ(ReadText(ratioPath(3)), Ratio3);
    EXPECT_EQ(ReadText(countPath(3)), Count3);
    EXPECT_EQ(NamesIn(folder()), (std::vector<std::string>{"Eloszlas.3", "Gyakorisag.3"}));
}

TEST_F(DistributionFolder, MissingFolder)
{
    const fs::path missing = folder() / "missing";
    EXPECT_EQ(ErrorOf([&] { WriteDistributionFiles(3, known::Distribution(3), missing); }), "Path not found");
    // The missing folder must not be created on the way to the error either.
    EXPECT_TRUE(NamesIn(folder()).empty());
}

// A target that may not be replaced: the order's other file keeps its old
// content too, and no temporary file stays behind.
struct RefusalCase {
    const char* name;
    // Runs before the write and sets up the folder's old state, from the paths of the ratio file
    // and the count file.
    std::function<void(const fs::path& ratio, const fs::path& count)> prepare;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in testing::Test a second
// time, beside the one from the folder fixture.
class RefusedTarget : public DistributionFolder, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedTarget, AccessDeniedLeavesBothFilesAsTheyWere)
{
    const fs::path ratio = ratioPath(3);
    const fs::path count = countPath(3);
    GetParam().prepare(ratio, count);
    // A directory has no text to read, so a fixed mark stands for it and still shows if a file
    // took its place.
    const auto contentOf = [](const fs::path& p) {
        return fs::is_directory(p) ? std::string("<directory>") : ReadText(p);
    };
    const std::string ratioBefore = contentOf(ratio);
    const std::string countBefore = contentOf(count);
    const std::vector<std::string> namesBefore = NamesIn(folder());

    // The call runs as whoever runs the tests, so the refusal is expected even for the superuser,
    // whom the write bits alone would not stop.
    EXPECT_EQ(ErrorOf([&] { WriteDistributionFiles(3, known::Distribution(3), folder()); }), AccessDenied);
    EXPECT_EQ(contentOf(ratio), ratioBefore);
    EXPECT_EQ(contentOf(count), countBefore);
    // The same names show that no temporary stayed and, in the row without a ratio file, that none
    // was created before the count file was refused.
    EXPECT_EQ(NamesIn(folder()), namesBefore);
}

enum class OfOrder { RatioFile, CountFile };
const fs::perms ReadOnly = fs::perms(0444);

// Both files of the order with an old content, then one of them given mode.
std::function<void(const fs::path&, const fs::path&)> oldFilesWith(OfOrder file, fs::perms mode)
{
    // Captured by value, because the function is stored in the table of cases and called long
    // after oldFilesWith has returned.
    return [file, mode](const fs::path& ratio, const fs::path& count) {
        WriteText(ratio, "old ratio\r\n");
        WriteText(count, "old count\r\n");
        // The mode is set after both contents are written, since a read-only file could refuse its
        // own old text.
        fs::permissions(file == OfOrder::RatioFile ? ratio : count, mode);
    };
}

// clang-format off
const RefusalCase RefusalCases[] = {
    {.name = "ReadOnlyRatioFile", .prepare = oldFilesWith(OfOrder::RatioFile, ReadOnly)},
    {.name = "ReadOnlyCountFile", .prepare = oldFilesWith(OfOrder::CountFile, ReadOnly)},
    {.name = "OwnerMayNotWriteThoughOthersMay", .prepare = oldFilesWith(OfOrder::RatioFile, fs::perms(0466))},
    {.name = "DirectoryNamedLikeTheRatioFile",
     .prepare = [](const fs::path& ratio, const fs::path& count) {
         fs::create_directory(ratio);
         WriteText(count, "old count\r\n");
     }},
    {.name = "DirectoryNamedLikeTheCountFile",
     .prepare = [](const fs::path& ratio, const fs::path& count) {
         WriteText(ratio, "old ratio\r\n");
         fs::create_directory(count);
     }},
    {.name = "ReadOnlyCountFileAndNoRatioFileYet",
     .prepare = [](const fs::path&, const fs::path& count) {
         // Only the count file exists, so the refusal comes from the order's second file while the
         // first has nothing to be replaced.
         WriteText(count, "old count\r\n");
         fs::permissions(count, ReadOnly);
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(DistributionFolder, RefusedTarget, ::testing::ValuesIn(RefusalCases), kalvo_test::RowName{});

// Leftover temporaries: only regular files of exactly the writer's naming
// (or its unmarked ".tmp" form of an earlier version), for one of the 20 files, whose process is gone are removed. "{gone}" stands
// for the number of a process that has ended, "{running}" for one that runs,
// "{self}" for this process's (which at start can only be an earlier
// process's).
struct LeftoverName {
    const char* name;
    bool removed;
};

// The rows fix the accepted form: a leading dot, an order from 1 to 10, a process number other
// than 0 and a counter, all without leading zeros or signs, then the exact ending in lower case.
// The counter is accepted up to 4294967295, the largest 32-bit value, and 4294967296 is one too
// many. A new row must differ from the others in more than letter case, or both would share one
// file where the file system ignores case.
const LeftoverName LeftoverNames[] = {
    {".Eloszlas.2.{gone}-0.kalvo.tmp", true},
    {".Gyakorisag.9.{self}-7.kalvo.tmp", true},
    {".Eloszlas.4.{running}-0.kalvo.tmp", false},
    {".Other.3.{gone}-0.kalvo.tmp", false},
    {".Eloszlas.5.{gone}-0.kalvo.tmp~", false},
    {".Eloszlas.5.{gone}-0.Kalvo.tmp", false},
    {".Eloszlas.6.{gone}-0.kalvo", false},
    {".Eloszlas.1.{gone}-0.tmp", true},
    {".Gyakorisag.10.{gone}-4294967295.tmp", true},
    {".Eloszlas.10.{gone}-12.tmp", true},
    {".Gyakorisag.7.{self}-3.tmp", true},
    {".Eloszlas.3.{running}-0.tmp", false},
    {"Eloszlas.3.{gone}-1.tmp", false},
    {".Eloszlas.11.{gone}-0.tmp", false},
    {".Eloszlas.0.{gone}-0.tmp", false},
    {".Eloszlas.03.{gone}-0.tmp", false},
    {".Eloszlas.3.{gone}-0.tmp~", false},
    {".Eloszlas.3.{gone}-5.TMP", false},
    {".eloszlas.4.{gone}-0.tmp", false},
    {".Eloszlas.3.{gone}.tmp", false},
    {".Eloszlas.3.{gone}-.tmp", false},
    {".Eloszlas.3.-0.tmp", false},
    {".Eloszlas.3.0{gone}-0.tmp", false},
    {".Eloszlas.3.{gone}-01.tmp", false},
    {".Eloszlas.3.{gone}-0-1.tmp", false},
    {".Eloszlas.3.+{gone}-2.tmp", false},
    {".Eloszlas.3.0-0.tmp", false},
    {".Eloszlas.3.4294967296-0.tmp", false},
    {".Eloszlas.3.{gone}-4294967296.tmp", false},
    {".Eloszlas.3.{gone}-3.tmp.tmp", false},
    {".Eloszlas.3.{gone}-4.tmpx", false},
    {".Other.3.{gone}-0.tmp", false},
    {"Eloszlas.3", false},
    {"Gyakorisag.3", false},
};

TEST_F(DistributionFolder, LeftoverTemporariesOfGoneProcessesAreRemoved)
{
    IdleChild gone;
    const std::string goneNumber = std::to_string(gone.Number());
    // The child has to end before the cleanup runs, or its number would still count as a running
    // process and its files would be kept.
    gone.End();
    // Not ended in this test, so that its number still belongs to a live process when the cleanup
    // looks.
    IdleChild running;
    const std::map<std::string, std::string> numbers = {
        {"{gone}", goneNumber},
        {"{running}", std::to_string(running.Number())},
        {"{self}", std::to_string(ThisProcessNumber())},
    };
    // Puts the real process numbers in place of the marks: with 4711 for the ended process,
    // ".Eloszlas.3.0{gone}-0.tmp" becomes ".Eloszlas.3.04711-0.tmp", a leading zero that must not
    // match. Names without a mark come back unchanged.
    const auto named = [&](std::string name) {
        for (const auto& [mark, number] : numbers) {
            if (const std::size_t at = name.find(mark); at != std::string::npos)
                name.replace(at, mark.size(), number);
        }
        return name;
    };
    std::vector<std::string> kept;
    for (const LeftoverName& leftover : LeftoverNames) {
        WriteText(folder() / named(leftover.name), "left\r\n");
        if (!leftover.removed)
            kept.push_back(named(leftover.name));
    }
    // A folder of a leftover's name is not a leftover.
    const std::string directory = named(".Eloszlas.2.{gone}-0.tmp");
    fs::create_directory(folder() / directory);
    kept.push_back(directory);
    // The lists are compared as vectors, so order counts, and the table's rows are not in sorted
    // order.
    std::sort(kept.begin(), kept.end());

    RemoveDistributionLeftovers(folder());
    EXPECT_EQ(NamesIn(folder()), kept);
    for (const std::string& name : kept) {
        // The directory was checked by name above and has no text to compare.
        if (name != directory) {
            EXPECT_EQ(ReadText(folder() / name), "left\r\n") << name;
        }
    }
    // A folder that does not exist has nothing to clear and is not an error.
    EXPECT_NO_THROW(RemoveDistributionLeftovers(folder() / "missing"));
}

// A full disk on a small disk whose folder the environment names in
// KALVO_TEST_SMALL_DISK: the Windows stage of the test command mounts a small
// tmpfs for it (on POSIX the POSIX-only tests mount their own); where none is
// named, the test skips, saying so. The disk is filled up, the write fails
// with "Disk Full" and both old files keep their content; with room again
// the same write succeeds.
TEST(DistributionFilesOnASmallDisk, FullDisk)
{
    const char* const given = std::getenv("KALVO_TEST_SMALL_DISK");
    // A variable that is set but empty counts as not set.
    if (given == nullptr || *given == '\0') {
#ifdef _WIN32
        GTEST_SKIP() << "KALVO_TEST_SMALL_DISK names no small disk (scripts/windows.sh mounts one and names it)";
#else
        GTEST_SKIP() << "KALVO_TEST_SMALL_DISK names no small disk; PosixDistributionFolder.FullDisk mounts one";
#endif
    }
    const fs::path folder = fs::path(given) / "full-disk";
    // Clears what an interrupted run may have left; create_directory returns false for a folder
    // that already exists, and the assertion would then stop the test.
    fs::remove_all(folder);
    ASSERT_TRUE(fs::create_directory(folder));
    const fs::path ratio = folder / RatioFileName(10);
    const fs::path count = folder / CountFileName(10);
    // Both old files have to be written while there is still room.
    WriteText(ratio, "old ratio\r\n");
    WriteText(count, "old count\r\n");

    const fs::path filler = folder / "filler";
    // 2^30 bytes, or 1 GiB, is the bound for a small disk: a larger figure from FillDisk stops the
    // test before it tries the write.
    const std::uintmax_t most = std::uintmax_t{1} << 30;
    ASSERT_LE(FillDisk(filler, most).bytes, most) << "the disk at " << given << " never filled up";

    const TEloszlas dist = known::Distribution(10);
    EXPECT_EQ(ErrorOf([&] { WriteDistributionFiles(10, dist, folder); }), "Disk Full");
    EXPECT_EQ(ReadText(ratio), "old ratio\r\n");
    EXPECT_EQ(ReadText(count), "old count\r\n");
    // Nothing but the filler stands beside the two old files, so the failed write took its partial
    // output away again.
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"Eloszlas.10", "Gyakorisag.10", "filler"}));

    // Only the filler goes; the old files stay, so the second write has to replace them.
    fs::remove(filler);
    WriteDistributionFiles(10, dist, folder);
    EXPECT_EQ(ReadText(ratio), known::RatioFile(10));
    EXPECT_EQ(ReadText(count), known::CountFile(10));
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"Eloszlas.10", "Gyakorisag.10"}));
    fs::remove_all(folder);
}

} // namespace
