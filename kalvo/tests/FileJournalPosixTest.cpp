// The rewrite journal's folders and its clean-up: the journals of a writer
// that runs are its own, even unlocked, and the session's runtime folder is
// never made by the program.
#include "FileJournalPosix.h"
#include "FileReplace.h"

#include "FileTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using kalvo_test::WriteText;

// Points HOME and the XDG folders into the test's own folder while it runs.
class JournalFolder : public kalvo_test::FreshFolder {
protected:
    void SetUp() override
    {
        FreshFolder::SetUp();
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
            const char* value = std::getenv(name);
            m_saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        Point("HOME", folder() / "home");
        Point("XDG_RUNTIME_DIR", folder() / "run");
        Point("XDG_CACHE_HOME", folder() / "cache");
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        FreshFolder::TearDown();
    }
    static void Point(const char* name, const fs::path& at) { ::setenv(name, at.c_str(), 1); }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The writer's process number is in each journal's name; "{gone}" ended,
// "{running}" runs. What a gone writer left is dropped (none of these is a
// whole journal); what a running one is writing stays.
struct PlantedJournal {
    const char* name;
    bool kept;
};

const PlantedJournal PlantedJournals[] = {
    {"{running}-0.partial", true}, {"{running}-1.journal", true}, {"{gone}-0.partial", false},
    {"{gone}-1.journal", false},   {"x-0.partial", false},
};

TEST_F(JournalFolder, TheJournalsOfARunningWriterStay)
{
    IdleChild gone;
    const std::string goneNumber = std::to_string(gone.Number());
    gone.End();
    IdleChild running;
    const fs::path journals = folder() / "run" / "kalvo";
    fs::create_directories(journals);
    fs::permissions(journals, fs::perms::owner_all);
    fs::permissions(folder() / "run", fs::perms::owner_all);
    const auto named = [&](std::string name) {
        if (name.starts_with("{gone}"))
            return goneNumber + name.substr(6);
        if (name.starts_with("{running}"))
            return std::to_string(running.Number()) + name.substr(9);
        return name;
    };
    for (const PlantedJournal& planted : PlantedJournals)
        WriteText(journals / named(planted.name), "torn");

    FinishInterruptedRewrites();
    for (const PlantedJournal& planted : PlantedJournals)
        EXPECT_EQ(fs::exists(journals / named(planted.name)), planted.kept) << planted.name;
}

TEST_F(JournalFolder, AMissingRuntimeFolderIsNotMadeAndTheCacheServes)
{
    const fs::path target = folder() / "target";
    WriteText(target, "old");
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    Journal journal = WriteJournal(target, fd, "new");
    EXPECT_FALSE(fs::exists(folder() / "run"));
    EXPECT_EQ(journal.path.parent_path(), folder() / "cache" / "kalvo");
    EXPECT_TRUE(fs::exists(journal.path));
    DropJournal(journal);
    ::close(fd);
    EXPECT_FALSE(fs::exists(journal.path));
}

} // namespace
