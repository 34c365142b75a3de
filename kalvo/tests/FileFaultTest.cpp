// Failures while the distribution files are written, driven end to end
// through the real windows: the user confirms 10, one of the files of some
// order cannot be written, the error report comes up, and afterwards every
// file is either as it was or complete, nothing temporary is left behind, the
// grids show how far the run got, and once the cause is gone confirming again
// writes everything.
#include "KalvoGuiFixture.h"

#include "DistributionFiles.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "FoAblak.h"
#include "StringGrid.h"

#include <QDir>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The counts of permutations of order n by inversion number, from the
// recurrence I(n, k) = I(n-1, k) + I(n-1, k-1) + ... + I(n-1, k-n+1).
TEloszlas Mahonian(int n)
{
    TEloszlas row{};
    row[0] = 1;
    for (int m = 2; m <= n; ++m) {
        TEloszlas next{};
        for (int k = 0; k <= m * (m - 1) / 2; ++k)
            for (int j = 0; j <= std::min(k, m - 1); ++j)
                next[k] += row[k - j];
        row = next;
    }
    return row;
}

std::string RatioName(int order)
{
    return RatioFileName(order).toStdString();
}

std::string CountName(int order)
{
    return CountFileName(order).toStdString();
}

std::string CompleteRatio(int order)
{
    return RatioFileText(static_cast<std::uint8_t>(order), Mahonian(order));
}

std::string CompleteCount(int order)
{
    return CountFileText(static_cast<std::uint8_t>(order), Mahonian(order));
}

// What stands in the working folder under a name, so that "as it was" can be
// compared: nothing, a directory, or a file with its bytes.
std::string StateOf(const std::string& name)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(name, error);
    if (!fs::exists(status))
        return "<missing>";
    if (fs::is_directory(status))
        return "<directory>";
    return "file:" + FileText(QString::fromStdString(name));
}

std::map<std::string, std::string> DistributionFileStates()
{
    std::map<std::string, std::string> states;
    for (int order = 1; order <= 10; ++order) {
        states[RatioName(order)] = StateOf(RatioName(order));
        states[CountName(order)] = StateOf(CountName(order));
    }
    return states;
}

std::set<std::string> NamesInWorkingFolder()
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

std::set<std::string> AllDistributionFileNames()
{
    std::set<std::string> names;
    for (int order = 1; order <= 10; ++order) {
        names.insert(RatioName(order));
        names.insert(CountName(order));
    }
    return names;
}

void MakeReadOnly(const std::string& name)
{
    fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void MakeWritable(const std::string& name)
{
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
}

// A small tmpfs used as the working folder, so that a read-only folder and a
// full disk are real for the superuser too.
class SmallDisk {
public:
    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { Unmount(); }

    static long PageSize() { return ::sysconf(_SC_PAGESIZE); }

    // Mounts a tmpfs of `pages` memory pages on the new folder `at` and makes
    // it the working folder. On refusal returns the reason.
    std::optional<std::string> MountAsWorkingFolder(const fs::path& at, long pages)
    {
        fs::create_directory(at);
        const std::string options = "size=" + std::to_string(pages * PageSize());
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return std::string(std::strerror(errno));
        m_at = at;
        fs::current_path(m_at);
        return std::nullopt;
    }

    // Leaves the disk (stepping out of it first) and unmounts it.
    void Unmount()
    {
        if (m_at.empty())
            return;
        std::error_code ignored;
        fs::current_path(m_at.parent_path(), ignored);
        ::umount2(m_at.c_str(), MNT_DETACH);
        m_at.clear();
    }

    void Remount(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        ASSERT_EQ(::mount(nullptr, m_at.c_str(), nullptr, flags, nullptr), 0) << std::strerror(errno);
    }

    // Fills the disk up with the file "filler", then gives back `pages` pages.
    void FillLeaving(long pages)
    {
        const int fd = ::open(FillerName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::string block(static_cast<std::size_t>(PageSize()), 'x');
        off_t filled = 0;
        for (;;) {
            const ssize_t written = ::write(fd, block.data(), block.size());
            if (written <= 0)
                break;
            filled += written;
        }
        const int lastError = errno;
        const off_t kept = filled - pages * PageSize();
        const bool truncated = kept >= 0 && ::ftruncate(fd, kept) == 0;
        ::close(fd);
        ASSERT_EQ(lastError, ENOSPC) << std::strerror(lastError);
        ASSERT_TRUE(truncated) << "the disk held only " << filled << " bytes of filler";
    }

    void RemoveFiller() { ASSERT_TRUE(fs::remove(FillerName)); }

    static constexpr const char* FillerName = "filler";

private:
    fs::path m_at;
};

// One way the files of a run can fail to be written. Cases differ only in
// how the fault is set up and taken away again.
struct FileFault {
    const char* name;
    bool onSmallDisk;        // the working folder is a small tmpfs of its own
    bool seedOldFiles;       // orders 2..10 have old files before the run
    void (*setUp)(SmallDisk&);
    void (*removeCause)(SmallDisk&);
    const char* message;
    int failingOrder;        // 0: wherever the disk runs out
    // The write of order 1 at the next activation fails as well; that
    // failure is reported once, however often the window is activated.
    bool activationFailsToo;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FileFault& fault, std::ostream* out)
{
    *out << fault.name;
}

const FileFault Faults[] = {
    {"ReadOnlyRatioFileInTheMiddleOfTheRun", false, true,
     [](SmallDisk&) { MakeReadOnly("Eloszlas.6"); },
     [](SmallDisk&) { MakeWritable("Eloszlas.6"); }, "Access denied", 6, false},
    {"ReadOnlyCountFile", false, true,
     [](SmallDisk&) { MakeReadOnly("Gyakorisag.4"); },
     [](SmallDisk&) { MakeWritable("Gyakorisag.4"); }, "Access denied", 4, false},
    {"DirectoryWithARatioFilesName", false, true,
     [](SmallDisk&) {
         fs::remove("Eloszlas.3");
         fs::create_directory("Eloszlas.3");
     },
     [](SmallDisk&) { fs::remove("Eloszlas.3"); }, "Access denied", 3, false},
    // Order 1 was written before the remount; the run fails at its first order.
    {"ReadOnlyFolder", true, true,
     [](SmallDisk& disk) { disk.Remount(true); },
     [](SmallDisk& disk) { disk.Remount(false); }, "Access denied", 2, true},
    // Room for the new files of orders 2..5 where each small file takes one
    // page, so the run stops at order 6; any order after the first of the
    // run will do.
    {"FullDisk", true, false,
     [](SmallDisk& disk) { disk.FillLeaving(8); },
     [](SmallDisk& disk) { disk.RemoveFiller(); }, "Disk Full", 0, true},
};

class FileFaults : public KalvoWindows, public ::testing::WithParamInterface<FileFault> {
protected:
    void TearDown() override
    {
        KalvoWindows::TearDown();
        disk.Unmount();
    }

    SmallDisk disk;
};

} // namespace

TEST_P(FileFaults, ReportedWithNothingLostAndTheNextConfirmationWritesEverything)
{
    const FileFault& fault = GetParam();
    if (fault.onSmallDisk) {
        // 32 pages: the 20 files and the temporary pair of one order.
        if (const auto refused = disk.MountAsWorkingFolder(fs::path(folder.path().toStdString()) / "disk", 32))
            GTEST_SKIP() << "this machine refuses to mount a tmpfs (" << *refused
                         << "); a read-only folder and a full disk need one";
    }
    bool stopped = false;
    SetProgramStopHook([&] { stopped = true; });
    Start();
    ASSERT_TRUE(boxes.seen.empty());
    if (fault.seedOldFiles) {
        for (int order = 2; order <= 10; ++order) {
            WriteFile(QString::fromStdString(RatioName(order)), "old " + RatioName(order) + "\r\n");
            WriteFile(QString::fromStdString(CountName(order)), "old " + CountName(order) + "\r\n");
        }
    }
    fault.setUp(disk);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<std::string, std::string> before = DistributionFileStates();
    std::optional<std::int32_t> lastNAtReport;
    boxes.whileShown = [&] {
        if (!lastNAtReport)
            lastNAtReport = Main().LastN;
    };

    Confirm("10");
    ReturnToMainWindow();

    // The report, with OK chosen: the program goes on.
    ASSERT_EQ(boxes.seen.size(), fault.activationFailsToo ? 2u : 1u);
    for (const SeenErrorBox& box : boxes.seen)
        EXPECT_EQ(box.text, QString::fromLatin1(fault.message)
                                + ".\n\nPress Ok to ignore.\nPress Cancel to stop the program.");
    EXPECT_FALSE(stopped);
    // The handler ended without moving LastN on, and the activation after the
    // report starts again at order 1 (or, failing too, leaves it at 1).
    EXPECT_EQ(lastNAtReport, 1);
    EXPECT_EQ(Main().LastN, 1);

    // Rows up to the failing order are written, the rows after it are not.
    const StringGrid& rows = *Main().sgInvDb;
    ASSERT_EQ(rows.RowCount(), 11);
    int failing = 1;
    while (failing < 10 && !rows.Cell(0, failing + 1).isEmpty())
        ++failing;
    if (fault.failingOrder != 0)
        EXPECT_EQ(failing, fault.failingOrder);
    else
        EXPECT_TRUE(failing >= 3 && failing <= 10) << "the disk ran out at order " << failing;
    for (int order = 1; order <= failing; ++order)
        EXPECT_EQ(RowTexts(rows, order), ExpectedRowTexts(order, ",")) << "row " << order;
    for (int order = failing + 1; order <= 10; ++order)
        EXPECT_EQ(RowTexts(rows, order).join(""), "") << "row " << order;

    // The distribution window got the failing order's column, and no later one.
    const StringGrid& columns = *Dist().sgEloszlasok;
    EXPECT_EQ(columns.ColCount(), failing + 1);
    const TEloszlas counts = Mahonian(failing);
    for (int k = 0; k <= failing * (failing - 1) / 2; ++k)
        EXPECT_EQ(columns.Cell(failing, k + 1), QString::number(counts[k])) << "k = " << k;

    // Each file is complete or as it was; nothing temporary is left.
    for (int order = 1; order <= 10; ++order) {
        for (const auto& [name, complete] : {std::pair{RatioName(order), CompleteRatio(order)},
                                             std::pair{CountName(order), CompleteCount(order)}}) {
            if (order < failing)
                EXPECT_EQ(StateOf(name), "file:" + complete) << name;
            else
                EXPECT_EQ(StateOf(name), before.at(name)) << name;
        }
    }
    std::set<std::string> allowed = AllDistributionFileNames();
    allowed.insert(SmallDisk::FillerName);
    for (const std::string& name : NamesInWorkingFolder())
        EXPECT_TRUE(allowed.count(name)) << "left behind: " << name;

    // Once the cause is gone, confirming again writes every order.
    fault.removeCause(disk);
    ASSERT_FALSE(HasFatalFailure());
    Main().edN->setFocus();
    Confirm("10");

    EXPECT_EQ(boxes.seen.size(), fault.activationFailsToo ? 2u : 1u);
    EXPECT_EQ(Main().LastN, 10);
    for (int order = 1; order <= 10; ++order) {
        EXPECT_EQ(RowTexts(rows, order), ExpectedRowTexts(order, ",")) << "row " << order;
        EXPECT_EQ(StateOf(RatioName(order)), "file:" + CompleteRatio(order)) << order;
        EXPECT_EQ(StateOf(CountName(order)), "file:" + CompleteCount(order)) << order;
    }
    EXPECT_EQ(columns.ColCount(), 11);
    EXPECT_EQ(NamesInWorkingFolder(), AllDistributionFileNames());
}

INSTANTIATE_TEST_SUITE_P(Kalvo, FileFaults, ::testing::ValuesIn(Faults),
                         [](const ::testing::TestParamInfo<FileFault>& info) {
                             return std::string(info.param.name);
                         });
