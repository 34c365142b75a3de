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

// A chart's temporary left by a crash goes with the next save into its
// folder, whatever name that save has; a running process's and links stay.
class NextSave : public kalvo_test::FreshFolder {};

TEST_F(NextSave, RemovesTheLeftoversOfEveryNameInItsFolder)
{
    IdleChild gone;
    const std::string goneNumber = std::to_string(gone.Number());
    gone.End();
    IdleChild running;
    const std::string removed = ".Grafikon.10.png." + goneNumber + "-20.tmp";
    const std::string kept[] = {".Grafikon.10.png." + std::to_string(running.Number()) + "-0.tmp",
                                ".Grafikon.10.png." + goneNumber + "-20.tmp~", "Grafikon.10.png"};
    WriteText(folder() / removed, "cut short");
    for (const std::string& name : kept)
        WriteText(folder() / name, "kept");
    fs::create_symlink("Grafikon.10.png", folder() / (".Other." + goneNumber + "-1.tmp"));

    const FileReplacement picture{folder() / "Grafikon.3.svg", "<svg/>"};
    ReplaceFiles({&picture, 1});
    EXPECT_FALSE(fs::exists(folder() / removed));
    for (const std::string& name : kept)
        EXPECT_EQ(ReadText(folder() / name), "kept") << name;
    EXPECT_TRUE(fs::is_symlink(folder() / (".Other." + goneNumber + "-1.tmp")));
    EXPECT_EQ(ReadText(folder() / "Grafikon.3.svg"), "<svg/>");
}

} // namespace
