// ReplaceFiles on POSIX: a temporary file in the target's folder, fsync, and
// rename(2) over the target; in a folder that refuses new files, the target
// rewritten in place (FileRewriteInPlace.cpp).
#include "FileReplacePosix.h"
#include "FileReplace.h"
#include "FileReplacePlatform.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One file on its way to its new content.
struct Pending {
    std::filesystem::path target;
    std::string_view content;
    // The existing target's permissions and owner, kept by its replacement;
    // nothing for a new file.
    std::optional<mode_t> oldMode{};
    uid_t oldOwner = 0;
    gid_t oldGroup = 0;
    // The temporary file beside the target until it is renamed over it, and
    // its descriptor while it is written.
    std::filesystem::path temporary{};
    int fd = -1;
    // The target itself, where the folder refused the temporary file.
    InPlaceTarget inPlace{};
    bool rewritesInPlace = false;
};

// Refuses a target that may not be replaced: a directory or other
// non-regular file, or a file whose write permission is off. The mode bits
// are checked even for the superuser, who could otherwise write anything.
void CheckTarget(Pending& file)
{
    struct stat st {};
    if (::lstat(file.target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Write through a symbolic link as an ordinary create would: the file
        // it points to is replaced and the link stays.
        std::array<char, PATH_MAX> resolved{};
        if (::realpath(file.target.c_str(), resolved.data()) != nullptr)
            file.target = resolved.data();
    }
    if (::stat(file.target.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return; // a new file; a missing folder shows when the temporary is made
        FailWithErrno(errno);
    }
    if (!S_ISREG(st.st_mode))
        FailWithErrno(EACCES);
    // The superuser may write any file, so for it a file whose owner has no
    // write permission counts as read-only; everyone else gets the system's
    // own answer (group and other bits, ACLs included).
    if (::geteuid() == 0) {
        if ((st.st_mode & S_IWUSR) == 0)
            FailWithErrno(EACCES);
    } else if (::faccessat(AT_FDCWD, file.target.c_str(), W_OK, AT_EACCESS) != 0) {
        FailWithErrno(errno);
    }
    file.oldMode = st.st_mode & 07777;
    file.oldOwner = st.st_uid;
    file.oldGroup = st.st_gid;
}

// Creates the empty temporary file in the target's folder, so that the final
// rename stays within one file system. Returns 0, or the error that refused
// the creation.
int CreateTemporary(Pending& file)
{
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path folder = file.target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            folder / TemporaryFileName(file.target.filename(), CurrentProcessNumber(), serial.fetch_add(1));
        // 0666 leaves the umask to decide, as a plain create does.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file.fd = fd;
            file.temporary = candidate;
            if (file.oldMode) {
                // Replacing an existing file keeps its permissions and, where
                // allowed, its owner; failing to keep the owner is harmless.
                [[maybe_unused]] const int owned = ::fchown(fd, file.oldOwner, file.oldGroup);
                [[maybe_unused]] const int moded = ::fchmod(fd, *file.oldMode);
            }
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Gets the target ready to be given its content without changing it yet: a
// temporary file beside it, or, where the folder refuses one and the target
// exists, the target opened with its new size reserved.
void Prepare(Pending& file)
{
    const int error = CreateTemporary(file);
    if (error == 0)
        return;
    // EROFS is not among these: on a read-only file system the target cannot
    // be written either.
    if ((error == EACCES || error == EPERM) && file.oldMode) {
        file.inPlace = ReserveInPlace(file.target, file.content.size());
        file.rewritesInPlace = true;
        return;
    }
    FailWithErrno(error);
}

void CloseTemporary(Pending& file)
{
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0)
        FailWithErrno(errno);
}

// Writes the whole content into the temporary file, flushes it to the disk
// and closes it; nothing for a target rewritten in place.
void WriteAhead(Pending& file)
{
    if (file.rewritesInPlace)
        return;
    WriteFromStart(file.fd, file.content);
    if (::fsync(file.fd) != 0)
        FailWithErrno(errno);
    CloseTemporary(file);
}

// Puts the content in the target's place: the complete temporary file renamed
// over it, or the content written over the target's own bytes.
void ReplaceTarget(Pending& file)
{
    if (file.rewritesInPlace) {
        RewriteInPlace(file.inPlace, file.content);
        return;
    }
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0)
        FailWithErrno(errno);
    file.temporary.clear();
}

// After a failure: removes what the replacement of file made, so that a
// target whose turn had not come is as it was.
void Discard(Pending& file) noexcept
{
    if (file.fd >= 0)
        ::close(file.fd);
    if (!file.temporary.empty())
        ::unlink(file.temporary.c_str());
    GiveUpInPlace(file.inPlace);
}

} // namespace

void ReplaceFiles(std::span<const FileReplacement> files)
{
    std::vector<Pending> pending;
    pending.reserve(files.size());
    for (const FileReplacement& file : files)
        pending.push_back({.target = file.target, .content = file.content});
    // Every file goes through each step before any file takes the next, so
    // that no target changes before all are known to be replaceable and all
    // content that can be written ahead is.
    try {
        for (Pending& file : pending)
            CheckTarget(file);
        for (Pending& file : pending)
            Prepare(file);
        for (Pending& file : pending)
            WriteAhead(file);
        for (Pending& file : pending)
            ReplaceTarget(file);
    } catch (...) {
        for (Pending& file : pending)
            Discard(file);
        throw;
    }
}

std::string MessageForErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return "Access denied";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return "Disk Full";
    case ENOENT:
    case ENOTDIR:
        return "Path not found";
    case ENAMETOOLONG:
        return "File name too long";
#ifdef ELOOP
    case ELOOP:
        return "Too many symbolic links";
#endif
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return "I/O error";
    }
}

void FailWithErrno(int error)
{
    throw FileWriteError(MessageForErrno(error));
}

void WriteFromStart(int fd, std::string_view content)
{
    std::string_view rest = content;
    while (!rest.empty()) {
        const auto offset = static_cast<off_t>(content.size() - rest.size());
        const ssize_t written = ::pwrite(fd, rest.data(), rest.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            FailWithErrno(errno);
        }
        if (written == 0)
            FailWithErrno(ENOSPC);
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::uint32_t CurrentProcessNumber()
{
    return static_cast<std::uint32_t>(::getpid());
}

bool ProcessIsGone(std::uint32_t process)
{
    // A number beyond pid_t's range names no process; kill(2) would read it
    // as a process group or as every process.
    if (process == 0 || process > static_cast<std::uint32_t>(INT_MAX))
        return false;
    // Signal 0 only asks: ESRCH means no such process; EPERM means one that
    // belongs to someone else, which is running.
    return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}
