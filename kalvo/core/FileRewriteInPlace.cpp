// The in-place rewrite, POSIX only. It runs when ReplaceFiles cannot make a
// temporary file beside a target because the folder refuses new files
// (EACCES or EPERM) while the target itself exists and may be written: the
// target then receives its new content over its own bytes. It promises that
// nothing changes before the target's turn comes: ReserveInPlace opens the
// target and reserves the whole new size in it, so that the rewrite cannot
// run out of room (a refusal is "Disk Full" and leaves the file as it was),
// and GiveUpInPlace leaves it with its old size and bytes when the
// replacement fails before its turn. When its turn comes, RewriteInPlace
// writes the content from the start, cuts the file to its new size and
// flushes it. Only a crash or an I/O error during that rewrite can leave the
// file partly rewritten.
#include "FileReplace.h"
#include "FileReplacePosix.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

InPlaceTarget ReserveInPlace(const std::filesystem::path& target, std::size_t contentSize)
{
    InPlaceTarget file;
    // Read access too where allowed: where the file system cannot reserve,
    // glibc's posix_fallocate reads a byte of each block and writes a zero
    // only where it read one, so the old content stays.
    file.fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (file.fd < 0 && errno == EACCES)
        file.fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file.fd < 0)
        FailWithErrno(errno);
    try {
        struct stat st {};
        if (::fstat(file.fd, &st) != 0)
            FailWithErrno(errno);
        if (!S_ISREG(st.st_mode))
            FailWithErrno(EACCES);
        if (contentSize == 0)
            return file;
        const auto size = static_cast<off_t>(contentSize);
#ifdef FALLOC_FL_KEEP_SIZE
        // Room beyond the end without moving the end: until its rewrite the
        // file keeps its size and bytes, even across a crash.
        if (::fallocate(file.fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
            return file;
        if (errno != EOPNOTSUPP)
            FailWithErrno(errno);
#endif
        // posix_fallocate lengthens a shorter file with zeros, so the old
        // size is given back when the rewrite does not happen, which leaves
        // exactly the old content.
        file.sizeToRestore = st.st_size;
        if (const int error = ::posix_fallocate(file.fd, 0, size))
            FailWithErrno(error);
        return file;
    } catch (...) {
        GiveUpInPlace(file);
        throw;
    }
}

void RewriteInPlace(InPlaceTarget& file, std::string_view content)
{
    // From here on the old content is being replaced: a failure leaves the
    // file as far as it got, not cut back.
    file.sizeToRestore.reset();
    WriteFromStart(file.fd, content);
    if (::ftruncate(file.fd, static_cast<off_t>(content.size())) != 0 || ::fsync(file.fd) != 0)
        FailWithErrno(errno);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0)
        FailWithErrno(errno);
}

void GiveUpInPlace(InPlaceTarget& file) noexcept
{
    if (file.fd < 0)
        return;
    if (file.sizeToRestore) [[maybe_unused]]
        const int restored = ::ftruncate(file.fd, *file.sizeToRestore);
    ::close(file.fd);
    file.fd = -1;
}
