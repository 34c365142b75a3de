// Writing through symbolic links as the kernel's protected_symlinks rule
// would follow them, whether or not the kernel enforces it: inside a sticky
// folder that everyone may write, only the user's own links and those of the
// folder's owner; elsewhere every link. A refused link is "Access denied"
// and nothing outside the folder changes. Changing a link's owner needs the
// superuser; the tests skip without it.
#include "DistributionFiles.h"
#include "FileReplace.h"

#include "FileTestSupport.h"
#include "KnownAnswers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using kalvo_test::AccessDenied;
using kalvo_test::ErrorOf;
using kalvo_test::NoError;
using kalvo_test::PrintTo;
using kalvo_test::ReadText;
using kalvo_test::WriteText;

constexpr uid_t Other = 65534;

struct LinkCase {
    const char* name;
    fs::perms folderMode; // of the folder that holds the link
    uid_t folderOwner;    // 0: the user (the superuser here)
    uid_t linkOwner;
    bool linkToFolder; // the link stands for the folder, not for the file
    std::string expected;
};

class LinkRule : public kalvo_test::FreshFolder, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkRule, FollowsOnlyWhereTheKernelsRuleWould)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs the superuser";
    const LinkCase& c = GetParam();
    const fs::path shared = folder() / "shared";
    const fs::path elsewhere = folder() / "elsewhere";
    fs::create_directories(shared);
    fs::create_directories(elsewhere);
    fs::permissions(shared, c.folderMode);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    WriteText(elsewhere / "Eloszlas.2", "victim\r\n");
    fs::path writeInto = shared;
    fs::path link = shared / "Eloszlas.2";
    if (c.linkToFolder) {
        link = shared / "run";
        writeInto = link;
        fs::create_directory_symlink(elsewhere, link);
    } else {
        fs::create_symlink(elsewhere / "Eloszlas.2", link);
    }
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

    EXPECT_EQ(ErrorOf([&] { WriteDistributionFiles(2, known::Distribution(2), writeInto); }), c.expected);
    if (c.expected == NoError) {
        EXPECT_EQ(ReadText(elsewhere / "Eloszlas.2"), known::RatioFile(2));
    } else {
        EXPECT_EQ(ReadText(elsewhere / "Eloszlas.2"), "victim\r\n");
        EXPECT_FALSE(fs::exists(elsewhere / "Gyakorisag.2"));
        EXPECT_FALSE(fs::exists(shared / "Gyakorisag.2"));
    }
    EXPECT_TRUE(fs::is_symlink(link));
}

// clang-format off
const LinkCase LinkCases[] = {
    {"AnotherUsersLinkInAStickySharedFolder",               fs::perms(01777), 0,     Other, false, AccessDenied},
    {"AnotherUsersFolderLinkInAStickySharedFolder",         fs::perms(01777), 0,     Other, true,  AccessDenied},
    {"TheUsersOwnLinkInAStickySharedFolder",                fs::perms(01777), 0,     0,     false, NoError},
    {"TheFolderOwnersLinkInAStickySharedFolder",            fs::perms(01777), Other, Other, false, NoError},
    {"AnotherUsersLinkInAStickyFolderOnlyTheOwnerMayWrite", fs::perms(01755), 0,     Other, false, NoError},
    {"AnotherUsersLinkInASharedFolderWithoutStickyBit",     fs::perms(0777),  0,     Other, false, NoError},
    {"TheUsersOwnFolderLinkInTheirOwnFolder",               fs::perms(0755),  0,     0,     true,  NoError},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Links, LinkRule, testing::ValuesIn(LinkCases), kalvo_test::RowName());

// The walk along a path, as the per-user folder's check walks it too: "x" is
// another user's link to a folder in the sticky shared folder, "mine" the
// user's own; a missing folder ends the walk, "." and ".." are walked.
struct WalkCase {
    const char* name;
    const char* path; // the folder written into, under the test's folder
    std::string expected;
};

class LinkWalk : public kalvo_test::FreshFolder, public testing::WithParamInterface<WalkCase> {};

TEST_P(LinkWalk, EveryComponentIsCheckedAgainstTheFolderItIsIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs the superuser";
    const fs::path shared = folder() / "shared";
    fs::create_directories(shared / "sub");
    fs::create_directories(folder() / "elsewhere");
    fs::permissions(shared, fs::perms(01777));
    fs::create_directory_symlink(folder() / "elsewhere", shared / "x");
    ASSERT_EQ(::lchown((shared / "x").c_str(), Other, Other), 0);
    fs::create_directory_symlink(folder() / "elsewhere", shared / "mine");

    const WalkCase& c = GetParam();
    EXPECT_EQ(ErrorOf([&] { WriteDistributionFiles(2, known::Distribution(2), folder() / c.path); }), c.expected);
    EXPECT_EQ(fs::exists(folder() / "elsewhere" / "Eloszlas.2"), c.expected == NoError);
}

// clang-format off
const WalkCase WalkCases[] = {
    {"AnotherUsersLink",                  "shared/x",               AccessDenied},
    {"ALinksNameBehindAMissingFolder",    "shared/new/x",           "Path not found"},
    {"AnotherUsersLinkAfterADot",         "shared/./x",             AccessDenied},
    {"AnotherUsersLinkAfterAFolderAndUp", "shared/sub/../x",        AccessDenied},
    {"AnotherUsersLinkReachedFromBeside", "elsewhere/../shared/x",  AccessDenied},
    {"TheUsersOwnLink",                   "shared/mine",            NoError},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Links, LinkWalk, testing::ValuesIn(WalkCases), kalvo_test::RowName());

// A chart's temporary left by a crash goes with the next save into its
// folder, whatever name that save has; a running process's, links and
// another program's look-alikes without Kalvo's mark stay.
class NextSave : public kalvo_test::FreshFolder {};

TEST_F(NextSave, RemovesTheLeftoversOfEveryNameInItsFolder)
{
    IdleChild gone;
    const std::string goneNumber = std::to_string(gone.Number());
    gone.End();
    IdleChild running;
    const std::string removed = ".Grafikon.10.png." + goneNumber + "-20.kalvo.tmp";
    const std::string kept[] = {".Grafikon.10.png." + std::to_string(running.Number()) + "-0.kalvo.tmp",
                                ".Grafikon.10.png." + goneNumber + "-20.kalvo.tmp~",
                                ".notes.txt." + goneNumber + "-1.tmp",
                                ".Grafikon.10.png." + goneNumber + "-20.tmp",
                                ".Eloszlas.3." + goneNumber + "-0.tmp",
                                "Grafikon.10.png"};
    WriteText(folder() / removed, "cut short");
    for (const std::string& name : kept)
        WriteText(folder() / name, "kept");
    fs::create_symlink("Grafikon.10.png", folder() / (".Other." + goneNumber + "-1.kalvo.tmp"));

    const FileReplacement picture{folder() / "Grafikon.3.svg", "<svg/>"};
    ReplaceFiles({&picture, 1});
    EXPECT_FALSE(fs::exists(folder() / removed));
    for (const std::string& name : kept)
        EXPECT_EQ(ReadText(folder() / name), "kept") << name;
    EXPECT_TRUE(fs::is_symlink(folder() / (".Other." + goneNumber + "-1.kalvo.tmp")));
    EXPECT_EQ(ReadText(folder() / "Grafikon.3.svg"), "<svg/>");
}

// The any-name scan runs once per folder in a run: a leftover planted after
// the first save there stays until a later run, and the save still works.
TEST_F(NextSave, ScansEachFolderOncePerRun)
{
    const FileReplacement first{folder() / "Grafikon.3.svg", "<svg/>"};
    ReplaceFiles({&first, 1});
    IdleChild gone;
    const std::string leftover = ".Grafikon.4.svg." + std::to_string(gone.Number()) + "-0.kalvo.tmp";
    gone.End();
    WriteText(folder() / leftover, "later");
    const FileReplacement second{folder() / "Grafikon.4.svg", "<svg/>"};
    ReplaceFiles({&second, 1});
    EXPECT_EQ(ReadText(folder() / leftover), "later");
    EXPECT_EQ(ReadText(folder() / "Grafikon.4.svg"), "<svg/>");
}

} // namespace
