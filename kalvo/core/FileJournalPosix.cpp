// The journal of the in-place rewrite (FileRewriteInPlace.cpp). Before a
// target's bytes change, its path, identity and whole new content are
// written to a journal file of the user's own, flushed, and only then named
// "*.journal" (a rename, so that a journal under that name is whole); the
// journal is removed once the target is rewritten, cut and flushed. A
// journal that outlives its process is a rewrite cut short: the next
// FinishInterruptedRewrites writes its content over the same file again.
// The writer holds an flock(2) on its journal, so a rewrite under way in
// another process is never finished behind its back.
#include "FileJournalPosix.h"
#include "FileReplace.h"
#include "FileReplacePlatform.h"
#include "FileWritePosix.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Magic = "kalvo rewrite journal 1\n";

// The folders for journals that only this user may enter, in the order
// they are preferred; with `make`, each is made where missing. The runtime
// folder itself is the session's to make (a missing one means no session),
// so only the program's folder inside it is made.
std::vector<fs::path> JournalFolders(bool make)
{
    const char* home = std::getenv("HOME");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const fs::path bases[] = {runtime ? runtime : "", cache ? cache : "",
                              home && *home ? fs::path(home) / ".cache" : fs::path()};
    std::vector<fs::path> folders;
    for (const fs::path& base : bases) {
        if (!base.is_absolute())
            continue;
        const fs::path folder = base / "kalvo";
        if (make) {
            if (&base != &bases[0])
                ::mkdir(base.c_str(), 0700);
            ::mkdir(folder.c_str(), 0700);
        }
        struct stat st {};
        if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
            && (st.st_mode & 077) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0)
            folders.push_back(folder);
        if (make && !folders.empty())
            break;
    }
    return folders;
}

// What tells the journalled file from another that took its name: device,
// inode, and its birth time where the file system keeps one (an inode
// number is given again at once to the next file made).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t born = 0; // nanoseconds; 0 where unknown
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(int fd)
{
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0)
        FailWithErrno(errno);
    FileIdentity identity{(std::uint64_t(st.stx_dev_major) << 32) | st.stx_dev_minor, st.stx_ino, 0};
    if ((st.stx_mask & STATX_BTIME) != 0)
        identity.born = std::uint64_t(st.stx_btime.tv_sec) * 1000000000u + st.stx_btime.tv_nsec;
    return identity;
}

std::uint64_t Checksum(std::string_view text, std::uint64_t hash = 14695981039346656037ull)
{
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// A journal's whole text: the magic line, "device inode birth path-size
// content-size checksum", the path and the content.
std::string JournalText(const fs::path& path, const FileIdentity& file, std::string_view content)
{
    const std::string& name = path.native();
    const std::string sizes = std::to_string(file.device) + ' ' + std::to_string(file.inode) + ' '
                              + std::to_string(file.born) + ' ' + std::to_string(name.size()) + ' '
                              + std::to_string(content.size());
    const std::uint64_t sum = Checksum(content, Checksum(name, Checksum(sizes)));
    std::string text(Magic);
    text += sizes + ' ' + std::to_string(sum) + '\n';
    text += name;
    text += content;
    return text;
}

// What a whole journal says; nothing for a torn or foreign one.
struct JournalEntry {
    FileIdentity file;
    fs::path path;
    std::string content;
};

std::optional<JournalEntry> ReadJournal(int fd)
{
    std::string text;
    char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0)
            return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (!std::string_view(text).starts_with(Magic))
        return std::nullopt;
    const std::size_t end = text.find('\n', Magic.size());
    if (end == std::string::npos)
        return std::nullopt;
    std::uint64_t numbers[6] = {};
    const char* at = text.data() + Magic.size();
    for (std::uint64_t& number : numbers) {
        const auto [next, error] = std::from_chars(at, text.data() + end, number);
        if (error != std::errc() || (next != text.data() + end && *next != ' '))
            return std::nullopt;
        at = next + 1;
    }
    if (at != text.data() + end + 1 || text.size() - end - 1 != numbers[3] + numbers[4])
        return std::nullopt;
    JournalEntry entry{{numbers[0], numbers[1], numbers[2]},
                       fs::path(text.substr(end + 1, numbers[3])),
                       text.substr(end + 1 + numbers[3])};
    if (JournalText(entry.path, entry.file, entry.content) != text)
        return std::nullopt;
    return entry;
}

// Writes the journal's content over its file again, where it is the file
// journalled; false when the rewrite failed and may be tried again.
bool Redo(const JournalEntry& entry)
{
    const int fd = ::open(entry.path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno != EINTR && errno != EIO;
    struct stat st {};
    bool done = true;
    try {
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && IdentityOf(fd) == entry.file) {
            WriteFromStart(fd, entry.content);
            done = ::ftruncate(fd, static_cast<off_t>(entry.content.size())) == 0 && ::fsync(fd) == 0;
        }
    } catch (const FileWriteError&) {
        done = false;
    }
    ::close(fd);
    return done;
}

// True when name ("<process>-<serial>" and an extension, WriteJournal's
// naming) is a journal of another process that is running: between its
// create and its lock a journal is unlocked, yet its writer's.
bool WriterRuns(const fs::path& name)
{
    const std::string stem = name.stem().string();
    std::uint32_t process = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), process);
    if (error != std::errc() || end == stem.data() + stem.size() || *end != '-')
        return false;
    return process != CurrentProcessNumber() && !ProcessIsGone(process);
}

// Finishes or drops each journal in folder that no running rewrite holds.
void FinishJournalsIn(const fs::path& folder) noexcept
{
    std::error_code error;
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error)) {
        const fs::path path = entries->path();
        const bool whole = path.extension() == ".journal";
        if ((!whole && path.extension() != ".partial") || WriterRuns(path.filename()))
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // Locked: a rewrite under way. Unlinked once locked: one that its
        // writer finished meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 0) {
            const std::optional<JournalEntry> entry = whole ? ReadJournal(fd) : std::nullopt;
            if (!entry || Redo(*entry))
                ::unlink(path.c_str());
        }
        ::close(fd);
    }
}

void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        FailWithErrno(errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot flush a folder (EINVAL); their journal's
    // name is as safe as their files' names are.
    if (synced != 0 && error != EINVAL)
        FailWithErrno(error);
}

} // namespace

Journal WriteJournal(const fs::path& path, int fd, std::string_view content)
{
    const std::vector<fs::path> folders = JournalFolders(true);
    if (folders.empty())
        return {};
    const fs::path* folder = &folders.front();
    const FileIdentity file = IdentityOf(fd);
    static std::atomic<unsigned> serial{0};
    const std::string stem = std::to_string(::getpid()) + '-' + std::to_string(serial.fetch_add(1));
    const fs::path partial = *folder / (stem + ".partial");
    Journal journal{*folder / (stem + ".journal"),
                    ::open(partial.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (journal.fd < 0)
        FailWithErrno(errno);
    try {
        if (::flock(journal.fd, LOCK_EX) != 0)
            FailWithErrno(errno);
        // Removed before the lock (a clean-up that took this process for
        // gone): a journal nobody could find would promise nothing.
        struct stat st {};
        if (::fstat(journal.fd, &st) != 0)
            FailWithErrno(errno);
        if (st.st_nlink == 0)
            FailWithErrno(ENOENT);
        WriteFromStart(journal.fd, JournalText(path, file, content));
        if (::fsync(journal.fd) != 0)
            FailWithErrno(errno);
        if (::rename(partial.c_str(), journal.path.c_str()) != 0)
            FailWithErrno(errno);
        SyncFolder(*folder);
    } catch (...) {
        ::unlink(partial.c_str());
        ::unlink(journal.path.c_str());
        ::close(journal.fd);
        throw;
    }
    return journal;
}

void DropJournal(Journal& journal) noexcept
{
    if (journal.fd < 0)
        return;
    ::unlink(journal.path.c_str());
    ::close(journal.fd);
    journal.fd = -1;
}

// Completes every in-place rewrite that a crash cut short, from its journal
// (in XDG_RUNTIME_DIR, else XDG_CACHE_HOME, else ~/.cache, in a folder
// "kalvo" only the user may enter): the file gets the journal's content
// again when it is still the same file (device and inode); a torn journal or
// one of another file is dropped and nothing else is touched. Journals of a
// rewrite still under way in another process (locked, or named for a
// process that runs) are left to it. Nothing on
// Windows, which never rewrites in place.
void FinishInterruptedRewrites() noexcept
{
    for (const fs::path& folder : JournalFolders(false))
        FinishJournalsIn(folder);
}
