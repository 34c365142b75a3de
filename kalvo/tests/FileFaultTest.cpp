// Failures while the distribution files are written, driven end to end
// through the real windows: the user confirms 10, one of the files of some
// order cannot be written, the error report comes up, and afterwards every
// file is either as it was or complete, nothing temporary is left behind, the
// grids show how far the run got, and once the cause is gone confirming again
// writes everything.
#include "KalvoGuiFixture.h"

#include "EditBox.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "FoAblak.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

using kalvo_test::PrintTo;

const char* const AccessDenied = "Access denied";

// One way the files of a run can fail to be written. Cases differ only in
// how the fault is set up and taken away again.
struct FileFault {
    const char* name;
    bool onSmallDisk;  // the working folder is a small tmpfs of its own
    bool seedOldFiles; // orders 2..10 have old files before the run
    void (*setUp)(SmallDisk&);
    void (*removeCause)(SmallDisk&);
    const char* message;
    int failingOrder; // 0: wherever the disk runs out
    // The write of order 1 at the next activation fails as well; that
    // failure is reported once, however often the window is activated.
    bool activationFailsToo;
};

// clang-format off
const FileFault Faults[] = {
    {.name = "ReadOnlyRatioFileInTheMiddleOfTheRun", .onSmallDisk = false, .seedOldFiles = true,
     .setUp = [](SmallDisk&) { MakeReadOnly("Eloszlas.6"); },
     .removeCause = [](SmallDisk&) { MakeWritable("Eloszlas.6"); },
     .message = AccessDenied, .failingOrder = 6, .activationFailsToo = false},
    {.name = "ReadOnlyCountFile", .onSmallDisk = false, .seedOldFiles = true,
     .setUp = [](SmallDisk&) { MakeReadOnly("Gyakorisag.4"); },
     .removeCause = [](SmallDisk&) { MakeWritable("Gyakorisag.4"); },
     .message = AccessDenied, .failingOrder = 4, .activationFailsToo = false},
    {.name = "DirectoryWithARatioFilesName", .onSmallDisk = false, .seedOldFiles = true,
     .setUp =
         [](SmallDisk&) {
             fs::remove("Eloszlas.3");
             fs::create_directory("Eloszlas.3");
         },
     .removeCause = [](SmallDisk&) { fs::remove("Eloszlas.3"); },
     .message = AccessDenied, .failingOrder = 3, .activationFailsToo = false},
    // Order 1 was written before the remount; the run fails at its first order.
    {.name = "ReadOnlyFolder", .onSmallDisk = true, .seedOldFiles = true,
     .setUp = [](SmallDisk& disk) { disk.Remount(true); },
     .removeCause = [](SmallDisk& disk) { disk.Remount(false); },
     .message = AccessDenied, .failingOrder = 2, .activationFailsToo = true},
    // Room for the new files of orders 2..5 where each small file takes one
    // page, so the run stops at order 6; any order after the first of the
    // run will do.
    {.name = "FullDisk", .onSmallDisk = true, .seedOldFiles = false,
     .setUp = [](SmallDisk& disk) { disk.FillLeaving(8); },
     .removeCause = [](SmallDisk& disk) { disk.RemoveFiller(); },
     .message = "Disk Full", .failingOrder = 0, .activationFailsToo = true},
};
// clang-format on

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
        const fs::path at = fs::path(folder.path().toStdString()) / "disk";
        if (const auto refused = disk.Mount(at, 32))
            GTEST_SKIP() << "this machine refuses to mount a tmpfs (" << *refused
                         << "); a read-only folder and a full disk need one";
        fs::current_path(at);
    }
    bool stopped = false;
    SetProgramStopHook([&] { stopped = true; });
    Start();
    ASSERT_TRUE(boxes.seen.empty());
    if (fault.seedOldFiles) {
        for (int order = 2; order <= 10; ++order) {
            for (const QString& name : {RatioFileName(order), CountFileName(order)})
                WriteFile(name, "old " + name.toStdString() + "\r\n");
        }
    }
    fault.setUp(disk);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<QString, std::string> before = DistributionFileStates();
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
        EXPECT_EQ(box.text,
                  QString::fromLatin1(fault.message) + ".\n\nPress Ok to ignore.\nPress Cancel to stop the program.");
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
    const TEloszlas counts = known::Distribution(failing);
    for (int k = 0; k <= failing * (failing - 1) / 2; ++k)
        EXPECT_EQ(columns.Cell(failing, k + 1), QString::number(counts[k])) << "k = " << k;

    // Each file is complete or as it was; nothing temporary is left.
    for (int order = 1; order <= 10; ++order) {
        for (const auto& [name, complete] : {std::pair{RatioFileName(order), known::RatioFile(order)},
                                             std::pair{CountFileName(order), known::CountFile(order)}}) {
            if (order < failing)
                EXPECT_EQ(StateOf(name), "file:" + complete) << name.toStdString();
            else
                EXPECT_EQ(StateOf(name), before.at(name)) << name.toStdString();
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
        EXPECT_EQ(StateOf(RatioFileName(order)), "file:" + known::RatioFile(order)) << order;
        EXPECT_EQ(StateOf(CountFileName(order)), "file:" + known::CountFile(order)) << order;
    }
    EXPECT_EQ(columns.ColCount(), 11);
    EXPECT_EQ(NamesInWorkingFolder(), AllDistributionFileNames());
}

INSTANTIATE_TEST_SUITE_P(Kalvo, FileFaults, ::testing::ValuesIn(Faults), kalvo_test::RowName{});

namespace {

// A working folder that refuses new files (mode 0555) and holds all 20 files,
// each writable by everyone (0666), as a shared folder can be. The windows run
// as a user the bits hold for (uid 65534 while the test runs, under the
// superuser).
class FolderRefusingNewFiles : public KalvoWindows {
protected:
    void SetUp() override
    {
        KalvoWindows::SetUp();
        const fs::path top(folder.path().toStdString());
        m_shared = top / "shared";
        fs::create_directory(m_shared);
        fs::current_path(m_shared);
        for (const std::string& name : AllDistributionFileNames()) {
            WriteFile(QString::fromStdString(name), "old " + name + "\r\n");
            fs::permissions(name, fs::perms(0666));
        }
        fs::permissions(top, fs::perms(0755));
        fs::permissions(m_shared, fs::perms(0555));
    }
    void TearDown() override
    {
        KalvoWindows::TearDown();
        fs::permissions(m_shared, fs::perms(0755));
    }

private:
    fs::path m_shared;
};

} // namespace

TEST_F(FolderRefusingNewFiles, ConfirmingRewritesEveryFileInPlaceWithoutAReport)
{
    const UnprivilegedScope asUser;
    if (!asUser.SkipReason().empty())
        GTEST_SKIP() << asUser.SkipReason();
    Start();
    Confirm("10");

    EXPECT_TRUE(boxes.seen.empty()) << boxes.seen.front().text.toStdString();
    EXPECT_EQ(Main().LastN, 10);
    for (int order = 1; order <= 10; ++order) {
        EXPECT_EQ(StateOf(RatioFileName(order)), "file:" + known::RatioFile(order)) << order;
        EXPECT_EQ(StateOf(CountFileName(order)), "file:" + known::CountFile(order)) << order;
        EXPECT_EQ(fs::status(RatioFileName(order).toStdString()).permissions(), fs::perms(0666)) << order;
    }
    EXPECT_EQ(NamesInWorkingFolder(), AllDistributionFileNames());
}
