#include "DistributionFiles.h"

#include "InversionEngine.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The distribution of order N as the main window gets it: orders 1..N in
// sequence after a clear. The table is left clear again.
TEloszlas distributionOf(std::uint8_t N)
{
    ClearDistributions();
    std::int32_t total = 0;
    TEloszlas dist{};
    for (std::int32_t k = 1; k <= N; ++k)
        ComputeDistribution(k, total, dist);
    ClearDistributions();
    return dist;
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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

// The message of the FileWriteError that call throws, or a note that it
// threw none.
std::string errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const FileWriteError& e) {
        return e.what();
    }
    return "<no error>";
}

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
    const struct {
        std::uint8_t N;
        std::string ratio;
        std::string count;
    } cases[] = {
        {1, "1.00000000\r\n", "1\r\n"},
        {2, "0.50000000\r\n0.50000000\r\n", "1\r\n1\r\n"},
        {3, Ratio3, Count3},
        {4,
         "0.04166667\r\n0.12500000\r\n0.20833333\r\n0.25000000\r\n0.20833333\r\n0.12500000\r\n"
         "0.04166667\r\n",
         "1\r\n3\r\n5\r\n6\r\n5\r\n3\r\n1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("order " + std::to_string(c.N));
        const TEloszlas dist = distributionOf(c.N);
        EXPECT_EQ(RatioFileText(c.N, dist), c.ratio);
        EXPECT_EQ(CountFileText(c.N, dist), c.count);
    }
    EXPECT_EQ(Ratio3.size(), 48u);
}

TEST(DistributionFileText, OrderTen)
{
    const TEloszlas dist = distributionOf(10);
    const std::string ratio = RatioFileText(10, dist);
    const std::vector<std::string> ratioLines = linesOf(ratio);
    const std::vector<std::string> countLines = linesOf(CountFileText(10, dist));
    ASSERT_EQ(ratioLines.size(), 46u);
    ASSERT_EQ(countLines.size(), 46u);
    EXPECT_EQ(ratio.size(), 46u * 12u);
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
    // The rounding is checked against integer arithmetic: round(c * 10^8 / N!)
    // with no ties arising, then written as d.dddddddd.
    for (std::uint8_t N = 1; N <= 10; ++N) {
        SCOPED_TRACE("order " + std::to_string(N));
        const TEloszlas dist = distributionOf(N);
        const std::int64_t f = Factorial(N);
        const std::size_t M = static_cast<std::size_t>(N) * (N - 1) / 2;
        const std::vector<std::string> ratioLines = linesOf(RatioFileText(N, dist));
        const std::vector<std::string> countLines = linesOf(CountFileText(N, dist));
        ASSERT_EQ(ratioLines.size(), M + 1);
        ASSERT_EQ(countLines.size(), M + 1);
        for (std::size_t k = 0; k <= M; ++k) {
            const std::int64_t scaled = (std::int64_t{dist[k]} * 200000000 + f) / (2 * f);
            std::string fraction = std::to_string(scaled % 100000000);
            fraction.insert(0, 8 - fraction.size(), '0');
            EXPECT_EQ(ratioLines[k], std::to_string(scaled / 100000000) + "." + fraction)
                << "k = " << k;
            EXPECT_EQ(ratioLines[k].size(), 10u) << "k = " << k;
            EXPECT_EQ(countLines[k], std::to_string(dist[k])) << "k = " << k;
        }
    }
}

// Switches the C library and the C++ global locale to Hungarian, which writes
// decimal commas and groups thousands, and restores both afterwards.
class HungarianLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "hu_HU.UTF-8") == nullptr)
            GTEST_SKIP() << "the hu_HU.UTF-8 locale is not installed (scripts/setup.sh generates it)";
        m_switched = true;
        m_savedGlobal = std::locale::global(std::locale("hu_HU.UTF-8"));
    }
    void TearDown() override
    {
        if (m_switched)
            std::locale::global(m_savedGlobal);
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
    std::ostringstream stream;
    stream << 1234567;
    ASSERT_NE(stream.str(), "1234567") << "the C++ global locale groups digits";

    const TEloszlas dist3 = distributionOf(3);
    const TEloszlas dist10 = distributionOf(10);
    EXPECT_EQ(RatioFileText(3, dist3), Ratio3);
    EXPECT_EQ(CountFileText(3, dist3), Count3);
    const std::vector<std::string> ratio10 = linesOf(RatioFileText(10, dist10));
    ASSERT_EQ(ratio10.size(), 46u);
    EXPECT_EQ(ratio10[22], "0.06909970");
    EXPECT_EQ(linesOf(CountFileText(10, dist10))[22], "250749");
    EXPECT_EQ(RatioFileName(10), "Eloszlas.10");
    EXPECT_EQ(DecimalText(81648000), "81648000");
    EXPECT_EQ(FloatText(22.5, ','), "22,5");
    EXPECT_EQ(FloatText(22.5, '.'), "22.5");
    EXPECT_EQ(FloatText(1.0 / 3.0, '.'), "0.333333333333333");
    EXPECT_EQ(ParseOrderText("10"), 10);
    EXPECT_EQ(ParseOrderText("1,5"), std::nullopt);
}

// A fresh, empty folder per test, removed afterwards with everything in it.
class DistributionFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kalvo-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        m_folder = pattern;
    }
    void TearDown() override
    {
        if (m_folder.empty())
            return;
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_folder, ignored);
    }

    const fs::path& folder() const { return m_folder; }
    fs::path ratioPath(std::uint8_t N) const { return m_folder / RatioFileName(N); }
    fs::path countPath(std::uint8_t N) const { return m_folder / CountFileName(N); }

private:
    fs::path m_folder;
};

TEST_F(DistributionFolder, WritesBothFilesByteExactly)
{
    WriteDistributionFiles(3, distributionOf(3), folder());
    EXPECT_EQ(readText(ratioPath(3)), Ratio3);
    EXPECT_EQ(readText(countPath(3)), Count3);
    EXPECT_EQ(namesIn(folder()), (std::vector<std::string>{"Eloszlas.3", "Gyakorisag.3"}));
}

TEST_F(DistributionFolder, WritesAllOrdersOneToTen)
{
    for (std::uint8_t N = 1; N <= 10; ++N) {
        const TEloszlas dist = distributionOf(N);
        WriteDistributionFiles(N, dist, folder());
        EXPECT_EQ(readText(ratioPath(N)), RatioFileText(N, dist)) << "order " << int{N};
        EXPECT_EQ(readText(countPath(N)), CountFileText(N, dist)) << "order " << int{N};
    }
    EXPECT_EQ(namesIn(folder()).size(), 20u);
}

TEST_F(DistributionFolder, OverwritesExistingFilesAndKeepsTheirMode)
{
    // Longer old contents: the new files must not keep their tails.
    writeText(ratioPath(3), std::string(500, 'r'));
    writeText(countPath(3), std::string(500, 'c'));
    fs::permissions(ratioPath(3), fs::perms(0640));
    WriteDistributionFiles(3, distributionOf(3), folder());
    EXPECT_EQ(readText(ratioPath(3)), Ratio3);
    EXPECT_EQ(readText(countPath(3)), Count3);
    EXPECT_EQ(fs::status(ratioPath(3)).permissions(), fs::perms(0640));
    EXPECT_EQ(namesIn(folder()), (std::vector<std::string>{"Eloszlas.3", "Gyakorisag.3"}));
}

TEST_F(DistributionFolder, NewFilesFollowTheUmask)
{
    const mode_t saved = ::umask(027);
    WriteDistributionFiles(2, distributionOf(2), folder());
    ::umask(saved);
    EXPECT_EQ(fs::status(ratioPath(2)).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(countPath(2)).permissions(), fs::perms(0640));
}

TEST_F(DistributionFolder, WritesThroughASymbolicLink)
{
    writeText(folder() / "kept-ratio", "old\r\n");
    fs::create_symlink("kept-ratio", ratioPath(3));
    WriteDistributionFiles(3, distributionOf(3), folder());
    EXPECT_TRUE(fs::is_symlink(ratioPath(3)));
    EXPECT_EQ(readText(folder() / "kept-ratio"), Ratio3);
    EXPECT_EQ(namesIn(folder()),
              (std::vector<std::string>{"Eloszlas.3", "Gyakorisag.3", "kept-ratio"}));
}

TEST_F(DistributionFolder, MissingFolder)
{
    const fs::path missing = folder() / "missing";
    EXPECT_EQ(errorOf([&] { WriteDistributionFiles(3, distributionOf(3), missing); }),
              "Path not found");
    EXPECT_TRUE(namesIn(folder()).empty());
}

// A target that may not be replaced: the order's other file keeps its old
// content too, and no temporary file stays behind.
struct RefusalCase {
    const char* name;
    std::function<void(const fs::path& ratio, const fs::path& count)> prepare;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedTarget : public DistributionFolder,
                      public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedTarget, AccessDeniedLeavesBothFilesAsTheyWere)
{
    const fs::path ratio = ratioPath(3);
    const fs::path count = countPath(3);
    GetParam().prepare(ratio, count);
    const auto contentOf = [](const fs::path& p) {
        return fs::is_directory(p) ? std::string("<directory>") : readText(p);
    };
    const std::string ratioBefore = contentOf(ratio);
    const std::string countBefore = contentOf(count);
    const std::vector<std::string> namesBefore = namesIn(folder());

    EXPECT_EQ(errorOf([&] { WriteDistributionFiles(3, distributionOf(3), folder()); }),
              "Access denied");
    EXPECT_EQ(contentOf(ratio), ratioBefore);
    EXPECT_EQ(contentOf(count), countBefore);
    EXPECT_EQ(namesIn(folder()), namesBefore);
}

const RefusalCase RefusalCases[] = {
    {"ReadOnlyRatioFile",
     [](const fs::path& ratio, const fs::path& count) {
         writeText(ratio, "old ratio\r\n");
         writeText(count, "old count\r\n");
         fs::permissions(ratio, fs::perms(0444));
     }},
    {"ReadOnlyCountFile",
     [](const fs::path& ratio, const fs::path& count) {
         writeText(ratio, "old ratio\r\n");
         writeText(count, "old count\r\n");
         fs::permissions(count, fs::perms(0444));
     }},
    {"OwnerMayNotWriteThoughOthersMay",
     [](const fs::path& ratio, const fs::path& count) {
         writeText(ratio, "old ratio\r\n");
         writeText(count, "old count\r\n");
         fs::permissions(ratio, fs::perms(0466));
     }},
    {"DirectoryNamedLikeTheRatioFile",
     [](const fs::path& ratio, const fs::path& count) {
         fs::create_directory(ratio);
         writeText(count, "old count\r\n");
     }},
    {"DirectoryNamedLikeTheCountFile",
     [](const fs::path& ratio, const fs::path& count) {
         writeText(ratio, "old ratio\r\n");
         fs::create_directory(count);
     }},
    {"ReadOnlyCountFileAndNoRatioFileYet",
     [](const fs::path&, const fs::path& count) {
         writeText(count, "old count\r\n");
         fs::permissions(count, fs::perms(0444));
     }},
};

INSTANTIATE_TEST_SUITE_P(DistributionFolder, RefusedTarget, ::testing::ValuesIn(RefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// Child exit codes of the unwritable-folder case.
enum ChildResult { AccessDenied = 0, OtherMessage = 1, NoError = 2, CannotDropRoot = 3,
                   CannotReachFolder = 4 };

TEST_F(DistributionFolder, UnwritableFolder)
{
    fs::permissions(folder(), fs::perms(0555));
    const TEloszlas dist = distributionOf(3);
    if (::geteuid() != 0) {
        EXPECT_EQ(errorOf([&] { WriteDistributionFiles(3, dist, folder()); }), "Access denied");
    } else {
        // The superuser may write into any folder, so the write runs in a
        // child process that has given up root for the user "nobody".
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(CannotDropRoot);
            struct stat st {};
            if (::stat(folder().c_str(), &st) != 0)
                ::_exit(CannotReachFolder);
            try {
                WriteDistributionFiles(3, dist, folder());
            } catch (const FileWriteError& e) {
                ::_exit(std::strcmp(e.what(), "Access denied") == 0 ? AccessDenied : OtherMessage);
            }
            ::_exit(NoError);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended abnormally";
        const int code = WEXITSTATUS(status);
        if (code == CannotDropRoot)
            GTEST_SKIP() << "this machine refuses to switch to uid/gid 65534";
        if (code == CannotReachFolder)
            GTEST_SKIP() << "uid 65534 cannot reach " << folder() << "; set TMPDIR to a "
                         << "folder others may enter";
        EXPECT_EQ(code, AccessDenied) << (code == NoError ? "no error" : "another message");
    }
    EXPECT_TRUE(namesIn(folder()).empty());
}

// A small tmpfs mounted inside the test's folder, unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : m_at(at)
    {
        fs::create_directory(m_at);
        if (::mount("tmpfs", m_at.c_str(), "tmpfs", 0, "size=16k") == 0)
            m_mounted = true;
        else
            m_error = std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_at.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& error() const { return m_error; }

private:
    fs::path m_at;
    bool m_mounted = false;
    std::string m_error;
};

TEST_F(DistributionFolder, FullDisk)
{
    const fs::path diskPath = folder() / "disk";
    SmallDisk disk(diskPath);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.error()
                     << "); the full-disk case needs root and permission to mount";

    const fs::path ratio = diskPath / RatioFileName(10);
    const fs::path count = diskPath / CountFileName(10);
    writeText(ratio, "old ratio\r\n");
    writeText(count, "old count\r\n");
    {
        // Take every block that is left.
        std::FILE* filler = std::fopen((diskPath / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        int blocks = 0;
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()
               && std::fflush(filler) == 0 && blocks < 1000)
            ++blocks;
        std::fclose(filler);
        ASSERT_LT(blocks, 1000) << "the small disk never filled up";
    }

    const TEloszlas dist = distributionOf(10);
    EXPECT_EQ(errorOf([&] { WriteDistributionFiles(10, dist, diskPath); }), "Disk Full");
    EXPECT_EQ(readText(ratio), "old ratio\r\n");
    EXPECT_EQ(readText(count), "old count\r\n");
    EXPECT_EQ(namesIn(diskPath),
              (std::vector<std::string>{"Eloszlas.10", "Gyakorisag.10", "filler"}));

    // With room again the same call succeeds.
    fs::remove(diskPath / "filler");
    WriteDistributionFiles(10, dist, diskPath);
    EXPECT_EQ(readText(ratio), RatioFileText(10, dist));
    EXPECT_EQ(readText(count), CountFileText(10, dist));
    EXPECT_EQ(namesIn(diskPath), (std::vector<std::string>{"Eloszlas.10", "Gyakorisag.10"}));
}

} // namespace
