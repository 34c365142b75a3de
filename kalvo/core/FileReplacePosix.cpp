// ReplaceFiles' steps on POSIX: a temporary file in the target's folder,
// fsync, and rename(2) over the target; in a folder that refuses new files,
// the target rewritten in place (FileRewriteInPlace.cpp).
#include "FileReplace.h"
#include "FileReplacePlatform.h"
#include "FileRewriteInPlace.h"
#include "FileWritePosix.h"
#include "PermittedLinks.h"

#include <atomic>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int CreateTemporary(PendingFile& file)
{
    static std::atomic<unsigned> serial{0};
    const fs::path folder = file.target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            folder / TemporaryFileName(file.target.filename(), CurrentProcessNumber(), serial.fetch_add(1));
        // 0666 leaves the umask to decide, as a plain create does.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            file.fd = fd;
            file.temporary = candidate;
            if (file.oldMode) {
                // Replacing an existing file keeps its permissions and, where
                // allowed, its owner; failing to keep the owner is harmless.
                [[maybe_unused]] const int owned = ::fchown(fd, file.oldOwner, file.oldGroup);
                [[maybe_unused]] const int moded = ::fchmod(fd, static_cast<mode_t>(*file.oldMode));
            }
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

} // namespace

void CheckTarget(PendingFile& file)
{
    // Every link followed where the kernel's protected_symlinks rule would
    // follow it (EACCES otherwise); from the first missing entry on, the
    // path as written: a new file, or a folder whose absence the later
    // steps report.
    const FollowedPath followed = FollowPermittedLinks(file.target);
    if (followed.refusal)
        FailWithErrno(followed.refusal.value());
    if (followed.unread != 0 && followed.unread != ENOENT)
        FailWithErrno(followed.unread);
    file.target = followed.path;
    struct stat st {};
    if (::lstat(file.target.c_str(), &st) != 0) {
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

void PrepareTarget(PendingFile& file)
{
    const int error = CreateTemporary(file);
    if (error == 0)
        return;
    // EROFS is not among these: on a read-only file system the target cannot
    // be written either.
    if ((error == EACCES || error == EPERM) && file.oldMode) {
        ReserveInPlace(file);
        return;
    }
    FailWithErrno(error);
}

void WriteAhead(PendingFile& file)
{
    if (file.rewritesInPlace)
        return;
    WriteFromStart(file.fd, file.content);
    if (::fsync(file.fd) != 0)
        FailWithErrno(errno);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0)
        FailWithErrno(errno);
}

void PutInPlace(PendingFile& file)
{
    if (file.rewritesInPlace) {
        RewriteInPlace(file);
        return;
    }
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0)
        FailWithErrno(errno);
    file.temporary.clear();
}

void Discard(PendingFile& file) noexcept
{
    if (file.fd >= 0)
        ::close(file.fd);
    file.fd = -1;
    if (!file.temporary.empty())
        ::unlink(file.temporary.c_str());
    GiveUpInPlace(file);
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
