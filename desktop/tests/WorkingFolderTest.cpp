// The working folder of a menu start: which folder (MenuWorkingFolder) and
// how it is made and given its defaults (EnterWorkingFolder) without ever
// replacing an entry or writing through a link. Each test works in a fresh
// scratch folder and goes back to the working folder it found.
#include "WorkingFolder.h"
#include "WorkingFolderPlatform.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Calls MenuWorkingFolder and EnterWorkingFolder on real files, folders and links, then checks
// both the result and what is left on disk. The fixture supplies the defaults, and a test first
// arranges what the target folder already holds. Where success is expected the result goes through
// Describe, so a surprise failure prints its step, path and reason; expected failures are checked
// field by field. EnterWorkingFolder changes the working folder of the whole process, which is why
// the fixture has to put it back.
std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so a match with non-empty text also
    // shows that the file exists.
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

std::string Describe(const std::optional<FolderFailure>& failure)
{
    if (!failure)
        return "no failure";
    std::ostringstream out;
    out << "step " << int(failure->step) << " at " << failure->path << ": " << failure->reason.message();
    return out.str();
}

// A scratch folder with a folder of defaults in it ("defaults": a help file,
// a graph, and a subfolder that is no default), left again at the end.
class WorkingFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_before = fs::current_path();
        // mkdtemp writes the name it chose over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/working-folder-test-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        scratch = name;
        defaults = scratch / "defaults";
        fs::create_directories(defaults / "not-a-default");
        // The line end \r\n, written and read in binary, would show up a copy that converts line
        // ends.
        Write(defaults / "Tajekoztato.inf", "help\r\n");
        Write(defaults / "gm1000.08", "1 2 3\n");
    }
    void TearDown() override
    {
        // Leave first: a test may have ended inside the scratch folder that is about to be
        // removed.
        fs::current_path(m_before);
        // With an error code remove_all reports a failed clean-up here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    fs::path scratch;
    fs::path defaults;

private:
    fs::path m_before;
};

// --- Which folder -------------------------------------------------------------------

TEST_F(WorkingFolderTest, TheDocumentsFolderOnlyWhenItIsAnAbsolutePathToAFolder)
{
    const fs::path home = scratch / "two  spaces";
    fs::create_directories(home / "Dokumentumok");
    fs::create_directories(home / "Tér köz");
    fs::create_directory_symlink(home / "Dokumentumok", home / "Linked");
    Write(home / "AFile", "");
    // A usable documents folder gives its own subfolder "Kalvo"; otherwise the result falls back
    // to "Kalvo" in home. "Doku*" would match Dokumentumok if it were expanded, so its fallback
    // shows that it is taken literally.
    struct {
        const char* name;
        fs::path documents;
        fs::path expected;
    } const cases[] = {
        {"an existing folder", home / "Dokumentumok", home / "Dokumentumok" / "Kalvo"},
        {"blanks kept as they are", home / "Tér köz", home / "Tér köz" / "Kalvo"},
        {"a link to a folder", home / "Linked", home / "Linked" / "Kalvo"},
        {"no documents folder set", fs::path(), home / "Kalvo"},
        {"a folder that is missing", home / "Documents", home / "Kalvo"},
        {"a file", home / "AFile", home / "Kalvo"},
        {"a pattern, taken as a name", home / "Doku*", home / "Kalvo"},
        {"a relative path", "Dokumentumok", home / "Kalvo"},
    };
    // From here the relative "Dokumentumok" does lead to an existing folder, so that case can fall
    // back only because the path is not absolute.
    fs::current_path(home);
    for (const auto& c : cases)
        EXPECT_EQ(MenuWorkingFolder(c.documents, home, "Kalvo"), c.expected) << c.name;
}

// --- Making it and its defaults -----------------------------------------------------

TEST_F(WorkingFolderTest, AMissingFolderIsMadeWithItsParentsEnteredAndGivenTheDefaults)
{
    const fs::path folder = scratch / "home" / "Documents" / "Kalvo";
    EXPECT_EQ(Describe(EnterWorkingFolder(folder, defaults)), "no failure");
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_EQ(Read(folder / "Tajekoztato.inf"), "help\r\n");
    EXPECT_EQ(Read(folder / "gm1000.08"), "1 2 3\n");
    EXPECT_FALSE(fs::exists(folder / "not-a-default"));
    // The iterator also lists names that begin with a dot, so a leftover such as
    // ".Tajekoztato.inf.partial" would make the count 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "a temporary was left";
}

TEST_F(WorkingFolderTest, ALinkAmongTheDefaultsIsCopiedAsTheFileItLeadsTo)
{
    fs::remove(defaults / "gm1000.08");
    Write(scratch / "graph", "4 5 6\n");
    fs::create_symlink(scratch / "graph", defaults / "gm1000.08");
    const fs::path folder = scratch / "Grevan";
    EXPECT_EQ(Describe(EnterWorkingFolder(folder, defaults)), "no failure");
    // Reading alone would not tell a copied link from a copied file, since Read follows links.
    EXPECT_FALSE(fs::is_symlink(folder / "gm1000.08"));
    EXPECT_EQ(Read(folder / "gm1000.08"), "4 5 6\n");
}

TEST_F(WorkingFolderTest, WhatTheFolderHoldsUnderADefaultsNameIsKept)
{
    const fs::path folder = scratch / "Kalvo";
    fs::create_directories(folder / "gm1000.08"); // a folder of that name
    Write(folder / "Tajekoztato.inf", "the user's own\n");
    // fs::exists follows links and calls this one missing, so a check made that way would take the
    // name for free.
    fs::create_symlink(scratch / "nowhere", folder / "Other");
    // Adds a default called "Other", so that the link in the folder stands in the way of a copy.
    fs::copy_file(defaults / "Tajekoztato.inf", defaults / "Other");

    EXPECT_EQ(Describe(EnterWorkingFolder(folder, defaults)), "no failure");
    EXPECT_EQ(Read(folder / "Tajekoztato.inf"), "the user's own\n");
    EXPECT_TRUE(fs::is_directory(folder / "gm1000.08"));
    EXPECT_TRUE(fs::is_symlink(folder / "Other")) << "a link that leads nowhere is the user's too";
    EXPECT_FALSE(fs::exists(scratch / "nowhere")) << "the copy went through the link";
}

TEST_F(WorkingFolderTest, TheTemporaryCopyNeverGoesThroughALinkOrOverAnEntry)
{
    const fs::path folder = scratch / "Kalvo";
    fs::create_directories(folder);
    Write(scratch / "victim", "not to be overwritten\n");
    // The plain temporary name and numbers 1 and 2 are taken, by two links and a file, which
    // leaves 3 as the first free one.
    fs::create_symlink(scratch / "victim", folder / ".Tajekoztato.inf.partial");
    fs::create_symlink(scratch / "nowhere", folder / ".Tajekoztato.inf.1.partial");
    Write(folder / ".Tajekoztato.inf.2.partial", "a copy cut short\n");

    EXPECT_EQ(Describe(EnterWorkingFolder(folder, defaults)), "no failure");
    EXPECT_EQ(Read(folder / "Tajekoztato.inf"), "help\r\n");
    EXPECT_EQ(Read(scratch / "victim"), "not to be overwritten\n");
    EXPECT_EQ(fs::read_symlink(folder / ".Tajekoztato.inf.partial"), scratch / "victim");
    EXPECT_FALSE(fs::exists(scratch / "nowhere"));
    EXPECT_EQ(Read(folder / ".Tajekoztato.inf.2.partial"), "a copy cut short\n");
    // symlink_status looks at the entry itself, so even a link that leads nowhere would count as
    // left over.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / ".Tajekoztato.inf.3.partial")));
}

// --- Failures -----------------------------------------------------------------------

TEST_F(WorkingFolderTest, AFileInTheFoldersPlaceCannotBeMadeAFolder)
{
    Write(scratch / "Kalvo", "");
    const std::optional<FolderFailure> failure = EnterWorkingFolder(scratch / "Kalvo" / "Sub", defaults);
    // The lines below dereference failure, so the test has to stop here if there is none.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, FolderFailure::Step::MakeFolder);
    EXPECT_EQ(failure->path, scratch / "Kalvo" / "Sub");
    EXPECT_EQ(failure->reason, std::errc::not_a_directory) << failure->reason.message();
    EXPECT_EQ(Read(scratch / "Kalvo"), "");
}

TEST_F(WorkingFolderTest, MissingDefaultsAreAFailureNamingTheirFolder)
{
    const std::optional<FolderFailure> failure = EnterWorkingFolder(scratch / "Kalvo", scratch / "no-defaults");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, FolderFailure::Step::ReadDefaults);
    EXPECT_EQ(failure->path, scratch / "no-defaults");
    EXPECT_EQ(failure->reason, std::errc::no_such_file_or_directory) << failure->reason.message();
}

TEST_F(WorkingFolderTest, EveryTemporaryNameTakenIsAFailureAndNothingIsFollowed)
{
    const fs::path folder = scratch / "Kalvo";
    fs::create_directories(folder);
    // The names this process would try, each taken by a link.
    for (int n = 0; n < 100; ++n)
        fs::create_symlink(scratch / "nowhere", folder / TemporaryName("Tajekoztato.inf", unsigned(::getpid()), n));

    const std::optional<FolderFailure> failure = EnterWorkingFolder(folder, defaults);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, FolderFailure::Step::CopyDefault);
    EXPECT_EQ(failure->path, defaults / "Tajekoztato.inf");
    EXPECT_EQ(failure->reason, std::errc::file_exists) << failure->reason.message();
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "Tajekoztato.inf")));
    EXPECT_FALSE(fs::exists(scratch / "nowhere"));
}

// A copy that cannot be written whole (the file size limit stands in for a
// full disk): a failure, and neither the name nor a temporary is left.
TEST_F(WorkingFolderTest, ACopyCutShortLeavesNothingBehind)
{
    const fs::path folder = scratch / "Grevan";
    fs::create_directories(folder);
    // With one default left, the failure can name only gm1000.08, and the folder must end up
    // empty.
    fs::remove(defaults / "Tajekoztato.inf");
    Write(defaults / "gm1000.08", std::string(64 * 1024, '7'));

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // again afterwards.
    rlimit small = before;
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error instead, so this must come before the limit is set. The default is 65536 bytes long
    // against a limit of 4096.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<FolderFailure> failure = EnterWorkingFolder(folder, defaults);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // Limit and signal are put back before any check, since a failed ASSERT leaves the test at
    // once and the limit would also hold for files written later.
    std::signal(SIGXFSZ, previous);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, FolderFailure::Step::CopyDefault);
    EXPECT_EQ(failure->path, defaults / "gm1000.08");
    EXPECT_EQ(failure->reason, std::errc::file_too_large) << failure->reason.message();
    EXPECT_TRUE(fs::is_empty(folder)) << "a name or a temporary was left";
}

// --- Leftovers, the home folder, links ------------------------------------------------

// A process number that names no running process: a child's that has ended.
unsigned GoneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return unsigned(child);
}

// A copy cut short by a crash leaves its temporary; the next start removes
// exactly those of a gone process (or of this one), regular files only.
TEST_F(WorkingFolderTest, TheNextStartRemovesTheTemporariesOfCopiesCutShort)
{
    const fs::path folder = scratch / "Kalvo";
    fs::create_directories(folder);
    const std::string gone = std::to_string(GoneProcess());
    const std::string self = std::to_string(::getpid());
    const std::string removed[] = {".Tajekoztato.inf." + gone + "-0.partial", ".gm1000.08." + gone + "-7.partial",
                                   ".gm1000.08." + self + "-1.partial",
                                   ".gm1000.08." + gone + "-2.kalvo-grevan.partial",
                                   ".Tajekoztato.inf." + self + "-0.kalvo-grevan.partial"};
    const std::string kept[] = {".Tajekoztato.inf.1-0.partial",
                                ".Tajekoztato.inf." + gone + "-0.partial~",
                                ".Tajekoztato.inf." + gone + "-01.partial",
                                ".Other." + gone + "-0.partial",
                                ".Tajekoztato.inf.partial",
                                ".Tajekoztato.inf." + gone + "-0.other.partial",
                                ".Tajekoztato.inf." + gone + "-0.kalvo-grevan.partial~",
                                ".Other." + gone + "-0.kalvo-grevan.partial",
                                ".Tajekoztato.inf.1-0.kalvo-grevan.partial",
                                "link." + gone};
    for (const std::string& name : removed)
        Write(folder / name, "cut short\n");
    for (const std::string& name : kept)
        Write(folder / name, "kept\n");
    fs::create_symlink(scratch / "nowhere", folder / (".gm1000.08." + gone + "-3.partial"));

    EXPECT_EQ(Describe(EnterWorkingFolder(folder, defaults)), "no failure");
    for (const std::string& name : removed)
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / name))) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(Read(folder / name), "kept\n") << name;
    EXPECT_TRUE(fs::is_symlink(folder / (".gm1000.08." + gone + "-3.partial")));
    EXPECT_EQ(Read(folder / "gm1000.08"), "1 2 3\n");
}

TEST_F(WorkingFolderTest, AHomeThatIsEmptyRelativeOrMissingIsRefusedAndNeverMade)
{
    struct Case {
        const char* name;
        fs::path home;
        std::errc reason;
    };
    const Case cases[] = {
        {"empty", "", std::errc::invalid_argument},
        {"relative", "home/user", std::errc::invalid_argument},
        {"missing", scratch / "gone" / "user", std::errc::no_such_file_or_directory},
    };
    for (const Case& c : cases) {
        const std::optional<FolderFailure> failure = CheckHome(c.home);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->step, FolderFailure::Step::Home) << c.name;
        EXPECT_EQ(failure->path, c.home) << c.name;
        EXPECT_EQ(failure->reason, c.reason) << c.name << ": " << failure->reason.message();
    }
    EXPECT_FALSE(fs::exists(scratch / "gone"));
    EXPECT_EQ(Describe(CheckHome(scratch)), "no failure");
}

// The folders a start made for a copy that then failed go again; a folder
// that was there stays.
TEST_F(WorkingFolderTest, AFailedCopyLeavesNoFolderItMade)
{
    fs::create_directories(scratch / "home");
    const std::optional<FolderFailure> failure =
        EnterWorkingFolder(scratch / "home" / "Docs" / "Kalvo", scratch / "no-defaults");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, FolderFailure::Step::ReadDefaults);
    EXPECT_FALSE(fs::exists(scratch / "home" / "Docs")) << "a folder made for nothing was left";
    EXPECT_TRUE(fs::is_directory(scratch / "home"));
}

// Links on the way to the folder as the kernel's protected_symlinks rule
// has them: another user's link in a sticky folder everyone may write is
// refused and nothing is made where it leads; the user's own is followed.
TEST_F(WorkingFolderTest, AnotherUsersLinkInAStickyFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs the superuser";
    const fs::path shared = scratch / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    fs::create_directory(scratch / "victim");
    fs::create_symlink(scratch / "victim", shared / "Kalvo");
    ASSERT_EQ(::lchown((shared / "Kalvo").c_str(), 65534, 65534), 0);

    const std::optional<FolderFailure> failure = EnterWorkingFolder(shared / "Kalvo", defaults);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, std::errc::permission_denied) << failure->reason.message();
    EXPECT_TRUE(fs::is_empty(scratch / "victim")) << "the defaults went through the link";

    // The user's own link there is followed.
    ASSERT_EQ(::lchown((shared / "Kalvo").c_str(), 0, 0), 0);
    EXPECT_EQ(Describe(EnterWorkingFolder(shared / "Kalvo", defaults)), "no failure");
    EXPECT_EQ(Read(scratch / "victim" / "Tajekoztato.inf"), "help\r\n");
}

// The walk along the way to the folder, as Kalvo's file replacement walks
// it too: "x" is another user's link to a folder in the sticky shared
// folder, "mine" the user's own; a missing folder ends the walk (nothing
// beyond it can be a link yet), "." and ".." are walked.
TEST_F(WorkingFolderTest, EveryComponentIsCheckedAgainstTheFolderItIsIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs the superuser";
    const fs::path shared = scratch / "shared";
    fs::create_directories(shared / "sub");
    fs::create_directories(scratch / "elsewhere");
    fs::permissions(shared, fs::perms(01777));
    fs::create_directory_symlink(scratch / "elsewhere", shared / "x");
    ASSERT_EQ(::lchown((shared / "x").c_str(), 65534, 65534), 0);
    fs::create_directory_symlink(scratch / "elsewhere", shared / "mine");
    struct Case {
        const char* path;
        bool refused;
    };
    const Case cases[] = {
        {"shared/x", true},         {"shared/new/x", false},         {"shared/./x", true},
        {"shared/sub/../x", true},  {"elsewhere/../shared/x", true}, {"shared/mine", false},
        {"shared/new/../x", false},
    };
    for (const Case& c : cases) {
        const std::error_code result = CheckLinks(scratch / c.path);
        EXPECT_EQ(result == std::errc::permission_denied, c.refused) << c.path << ": " << result.message();
        EXPECT_EQ(bool(result), c.refused) << c.path << ": " << result.message();
    }
}

} // namespace
