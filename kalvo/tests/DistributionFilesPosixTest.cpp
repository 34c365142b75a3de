// The distribution files where POSIX decides: permission bits and the
// umask, symbolic links, a folder that refuses new files (as a user the bits
// hold for), a full disk (a small tmpfs), leftover temporaries of another
// user's process and links named like one.
#include "DistributionFiles.h"

#include "FileTestSupport.h"
#include "KnownAnswers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using kalvo_test::AccessDenied;
using kalvo_test::ErrorOf;
using kalvo_test::NamesIn;
using kalvo_test::NoError;
using kalvo_test::PrintTo;
using kalvo_test::ReadText;
using kalvo_test::WriteText;

const std::string DiskFull = "Disk Full";
const fs::perms Everyone = fs::perms(0666);
const fs::perms NoNewFiles = fs::perms(0555);

class PosixDistributionFolder : public kalvo_test::FreshFolder {
protected:
    fs::path ratioPath(std::uint8_t N) const { return folder() / RatioFileName(N); }
    fs::path countPath(std::uint8_t N) const { return folder() / CountFileName(N); }
};

// What a call failed with when run as a user the permission bits hold for
// (a child as uid 65534 under the superuser), or why it could not run so.
struct Outcome {
    std::string message;
    std::string skipReason{};
};

Outcome errorWherePermissionsHold(const fs::path& folder, const std::function<void()>& call)
{
    // Only a number comes back from the child: the index of the message.
    static const std::string known[] = {NoError, AccessDenied, DiskFull};
    const UnprivilegedRun run = RunWherePermissionsHold(folder, [&] {
        const std::string message = ErrorOf(call);
        const auto found = std::find(std::begin(known), std::end(known), message);
        return found == std::end(known) ? 99 : static_cast<int>(found - std::begin(known));
    });
    if (!run.skipReason.empty())
        return {.message = {}, .skipReason = run.skipReason};
    if (run.code < 0 || run.code >= static_cast<int>(std::size(known)))
        return {.message = "another message or an abnormal end (" + std::to_string(run.code) + ")"};
    return {.message = known[run.code]};
}

// Writes order N's files into folder, made to refuse new files first, as
// errorWherePermissionsHold runs a call.
Outcome WriteWhereNoNewFiles(const fs::path& folder, std::uint8_t N)
{
    fs::permissions(folder, NoNewFiles);
    const TEloszlas dist = known::Distribution(N);
    return errorWherePermissionsHold(folder, [&] { WriteDistributionFiles(N, dist, folder); });
}

TEST_F(PosixDistributionFolder, ReplacedFilesKeepTheirMode)
{
    WriteText(ratioPath(3), std::string(500, 'r'));
    WriteText(countPath(3), std::string(500, 'c'));
    fs::permissions(ratioPath(3), fs::perms(0640));
    WriteDistributionFiles(3, known::Distribution(3), folder());
    EXPECT_EQ(ReadText(ratioPath(3)), known::RatioFile(3));
    EXPECT_EQ(ReadText(countPath(3)), known::CountFile(3));
    EXPECT_EQ(fs::status(ratioPath(3)).permissions(), fs::perms(0640));
    EXPECT_EQ(NamesIn(folder()), (std::vector<std::string>{"Eloszlas.3", "Gyakorisag.3"}));
}

TEST_F(PosixDistributionFolder, NewFilesFollowTheUmask)
{
    const mode_t saved = ::umask(027);
    WriteDistributionFiles(2, known::Distribution(2), folder());
    ::umask(saved);
    EXPECT_EQ(fs::status(ratioPath(2)).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(countPath(2)).permissions(), fs::perms(0640));
}

TEST_F(PosixDistributionFolder, WritesThroughASymbolicLink)
{
    WriteText(folder() / "kept-ratio", "old\r\n");
    fs::create_symlink("kept-ratio", ratioPath(3));
    WriteDistributionFiles(3, known::Distribution(3), folder());
    EXPECT_TRUE(fs::is_symlink(ratioPath(3)));
    EXPECT_EQ(ReadText(folder() / "kept-ratio"), known::RatioFile(3));
    EXPECT_EQ(NamesIn(folder()), (std::vector<std::string>{"Eloszlas.3", "Gyakorisag.3", "kept-ratio"}));
}

TEST_F(PosixDistributionFolder, UnwritableFolder)
{
    const Outcome outcome = WriteWhereNoNewFiles(folder(), 3);
    if (!outcome.skipReason.empty())
        GTEST_SKIP() << outcome.skipReason;
    EXPECT_EQ(outcome.message, AccessDenied);
    EXPECT_TRUE(NamesIn(folder()).empty());
}

TEST_F(PosixDistributionFolder, FullDisk)
{
    const fs::path diskPath = folder() / "disk";
    SmallDisk disk;
    if (const auto refused = disk.Mount(diskPath, 4))
        GTEST_SKIP() << "cannot mount a tmpfs here (" << *refused
                     << "); the full-disk case needs root and permission to mount";

    const fs::path ratio = diskPath / RatioFileName(10);
    const fs::path count = diskPath / CountFileName(10);
    WriteText(ratio, "old ratio\r\n");
    WriteText(count, "old count\r\n");
    disk.FillLeaving(0);
    ASSERT_FALSE(HasFatalFailure());

    const TEloszlas dist = known::Distribution(10);
    EXPECT_EQ(ErrorOf([&] { WriteDistributionFiles(10, dist, diskPath); }), "Disk Full");
    EXPECT_EQ(ReadText(ratio), "old ratio\r\n");
    EXPECT_EQ(ReadText(count), "old count\r\n");
    EXPECT_EQ(NamesIn(diskPath), (std::vector<std::string>{"Eloszlas.10", "Gyakorisag.10", SmallDisk::FillerName}));

    // With room again the same call succeeds.
    disk.RemoveFiller();
    WriteDistributionFiles(10, dist, diskPath);
    EXPECT_EQ(ReadText(ratio), known::RatioFile(10));
    EXPECT_EQ(ReadText(count), known::CountFile(10));
    EXPECT_EQ(NamesIn(diskPath), (std::vector<std::string>{"Eloszlas.10", "Gyakorisag.10"}));
}

// A folder that refuses new files (0555) but holds files everyone may write
// (0666): both files of the order are rewritten in place, byte for byte,
// keeping their mode, with no error.
struct InPlaceCase {
    const char* name;
    std::string oldContent;
};

class FolderRefusingNewFiles : public PosixDistributionFolder, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(FolderRefusingNewFiles, RewritesTheFilesInPlace)
{
    const fs::path ratio = ratioPath(10);
    const fs::path count = countPath(10);
    for (const fs::path& file : {ratio, count}) {
        WriteText(file, GetParam().oldContent);
        fs::permissions(file, Everyone);
    }
    const Outcome outcome = WriteWhereNoNewFiles(folder(), 10);
    if (!outcome.skipReason.empty())
        GTEST_SKIP() << outcome.skipReason;
    EXPECT_EQ(outcome.message, NoError);
    EXPECT_EQ(ReadText(ratio), known::RatioFile(10));
    EXPECT_EQ(ReadText(count), known::CountFile(10));
    EXPECT_EQ(fs::status(ratio).permissions(), Everyone);
    EXPECT_EQ(fs::status(count).permissions(), Everyone);
    EXPECT_EQ(NamesIn(folder()), (std::vector<std::string>{"Eloszlas.10", "Gyakorisag.10"}));
}

// clang-format off
const InPlaceCase InPlaceCases[] = {
    {.name = "LongerOldContents", .oldContent = std::string(9000, 'o')},
    {.name = "ShorterOldContents", .oldContent = "old\r\n"},
    {.name = "EmptyOldFiles", .oldContent = ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Posix, FolderRefusingNewFiles, ::testing::ValuesIn(InPlaceCases), kalvo_test::RowName{});

// In a folder that refuses new files, a file that may not be rewritten
// still refuses the whole order: the ratio file, whose room was already
// reserved, keeps its content and size too.
struct InPlaceRefusal {
    const char* name;
    std::function<void(const fs::path& count)> prepareCount;
};

class FolderRefusingNewFilesRefuses : public PosixDistributionFolder,
                                      public ::testing::WithParamInterface<InPlaceRefusal> {};

TEST_P(FolderRefusingNewFilesRefuses, AccessDeniedLeavesBothFilesAsTheyWere)
{
    const fs::path ratio = ratioPath(10);
    const fs::path count = countPath(10);
    // Shorter than the new content, so that a reservation that moved the
    // end of the file would show.
    WriteText(ratio, "old ratio\r\n");
    fs::permissions(ratio, Everyone);
    GetParam().prepareCount(count);
    const std::vector<std::string> namesBefore = NamesIn(folder());
    const std::string countBefore = fs::is_regular_file(count) ? ReadText(count) : "<not a file>";
    const Outcome outcome = WriteWhereNoNewFiles(folder(), 10);
    if (!outcome.skipReason.empty())
        GTEST_SKIP() << outcome.skipReason;
    EXPECT_EQ(outcome.message, AccessDenied);
    EXPECT_EQ(ReadText(ratio), "old ratio\r\n");
    EXPECT_EQ(fs::file_size(ratio), 11u);
    EXPECT_EQ(fs::is_regular_file(count) ? ReadText(count) : "<not a file>", countBefore);
    EXPECT_EQ(NamesIn(folder()), namesBefore);
}

// clang-format off
const InPlaceRefusal InPlaceRefusals[] = {
    {.name = "NoCountFileYet", .prepareCount = [](const fs::path&) {}},
    {.name = "ReadOnlyCountFile",
     .prepareCount = [](const fs::path& count) {
         WriteText(count, "old count\r\n");
         fs::permissions(count, fs::perms(0444));
     }},
    {.name = "DirectoryNamedLikeTheCountFile",
     .prepareCount = [](const fs::path& count) {
         fs::create_directory(count);
         fs::permissions(count, fs::perms(0777));
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Posix, FolderRefusingNewFilesRefuses, ::testing::ValuesIn(InPlaceRefusals),
                         kalvo_test::RowName{});

TEST_F(PosixDistributionFolder, FullDiskInAFolderRefusingNewFiles)
{
    fs::permissions(folder(), fs::perms(0755));
    const fs::path diskPath = folder() / "disk";
    SmallDisk disk;
    if (const auto refused = disk.Mount(diskPath, 8))
        GTEST_SKIP() << "cannot mount a tmpfs here (" << *refused
                     << "); the full-disk case needs root and permission to mount";
    const fs::path first = diskPath / "first";
    const fs::path second = diskPath / "second";
    for (const fs::path& file : {first, second}) {
        WriteText(file, "old " + file.filename().string() + "\r\n");
        fs::permissions(file, Everyone);
    }
    disk.FillLeaving(0);
    ASSERT_FALSE(HasFatalFailure());
    fs::permissions(diskPath, NoNewFiles);

    // The first new content fits in the page its file has; the second needs
    // more pages than are left, so nothing may change, the first included.
    const std::string bigger(static_cast<std::size_t>(3 * SmallDisk::PageSize()), 's');
    const FileReplacement files[] = {{first, "new first\r\n"}, {second, bigger}};
    const auto replace = [&] { ReplaceFiles(files); };
    const Outcome full = errorWherePermissionsHold(diskPath, replace);
    if (!full.skipReason.empty())
        GTEST_SKIP() << full.skipReason;
    EXPECT_EQ(full.message, DiskFull);
    EXPECT_EQ(ReadText(first), "old first\r\n");
    EXPECT_EQ(ReadText(second), "old second\r\n");
    EXPECT_EQ(NamesIn(diskPath), (std::vector<std::string>{SmallDisk::FillerName, "first", "second"}));

    // With room again the same call rewrites both.
    disk.RemoveFiller();
    EXPECT_EQ(errorWherePermissionsHold(diskPath, replace).message, NoError);
    EXPECT_EQ(ReadText(first), "new first\r\n");
    EXPECT_EQ(ReadText(second), bigger);
    EXPECT_EQ(NamesIn(diskPath), (std::vector<std::string>{"first", "second"}));
}

// Names of leftover temporaries that are not to be removed even when their
// process is gone: a symbolic link, and one whose process is someone else's
// (pid 1 is running, and for a user other than the superuser kill(2)
// answers EPERM for it).
TEST_F(PosixDistributionFolder, LeftoverLinksAndOtherUsersProcessesAreKept)
{
    IdleChild gone;
    const std::string link = ".Eloszlas.3." + std::to_string(gone.Number()) + "-0.tmp";
    gone.End();
    WriteText(folder() / "kept", "kept\r\n");
    fs::create_symlink("kept", folder() / link);
    WriteText(folder() / ".Gyakorisag.3.1-0.tmp", "init's\r\n");

    RemoveDistributionLeftovers(folder());
    EXPECT_TRUE(fs::is_symlink(folder() / link));
    EXPECT_EQ(ReadText(folder() / "kept"), "kept\r\n");
    EXPECT_EQ(NamesIn(folder()), (std::vector<std::string>{link, ".Gyakorisag.3.1-0.tmp", "kept"}));
}

} // namespace
