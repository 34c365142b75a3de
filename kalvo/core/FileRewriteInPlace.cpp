// The in-place rewrite, POSIX only. It runs when ReplaceFiles cannot make a
// temporary file beside a target because the folder refuses new files
// (EACCES or EPERM) while the target itself exists and may be written: the
// target then receives its new content over its own bytes. Nothing changes
// before the target's turn comes: ReserveInPlace opens the target and
// reserves the whole new size in it, so that the rewrite cannot run out of
// room (a refusal is "Disk Full" and leaves the file as it was), and
// GiveUpInPlace leaves it with its old size and bytes when the replacement
// fails before its turn. When its turn comes, the target's name and new
// content are journalled and flushed (FileJournalPosix.cpp) before its first
// byte changes, so that a crash between the write and the cut to the new
// size, which would leave the new text followed by the old tail, is mended
// at the next start from the journal.
#include "FileRewriteInPlace.h"
#include "FileJournalPosix.h"
#include "FileReplace.h"
#include "FileReplacePlatform.h"
#include "FileWritePosix.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void ReserveInPlace(PendingFile& file)
{
    // Journals of an earlier rewrite cut short come first, so that theirs
    // never lands over this one's.
    FinishInterruptedRewrites();
    // Read access too where allowed: where the file system cannot reserve,
    // glibc's posix_fallocate reads a byte of each block and writes a zero
    // only where it read one, so the old content stays.
    int fd = ::open(file.target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES)
        fd = ::open(file.target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        FailWithErrno(errno);
    file.inPlaceFd = fd;
    file.rewritesInPlace = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        FailWithErrno(errno);
    if (!S_ISREG(st.st_mode))
        FailWithErrno(EACCES);
    if (file.content.empty())
        return;
    const auto size = static_cast<off_t>(file.content.size());
#ifdef FALLOC_FL_KEEP_SIZE
    // Room beyond the end without moving the end: until its rewrite the
    // file keeps its size and bytes, even across a crash.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
        return;
    if (errno != EOPNOTSUPP)
        FailWithErrno(errno);
#endif
    // posix_fallocate lengthens a shorter file with zeros, so the old size
    // is given back when the rewrite does not happen (Discard), which leaves
    // exactly the old content.
    file.sizeToRestore = st.st_size;
    if (const int error = ::posix_fallocate(fd, 0, size))
        FailWithErrno(error);
}

void RewriteInPlace(PendingFile& file)
{
    Journal journal = WriteJournal(file.target, file.inPlaceFd, file.content);
    // From here on the old content is being replaced: a failure leaves the
    // file as far as it got, not cut back, and the journal to mend it.
    file.sizeToRestore.reset();
    try {
        WriteFromStart(file.inPlaceFd, file.content);
        if (::ftruncate(file.inPlaceFd, static_cast<off_t>(file.content.size())) != 0 || ::fsync(file.inPlaceFd) != 0)
            FailWithErrno(errno);
    } catch (...) {
        // The journal stays, unlocked, for the next finish to complete.
        if (journal.fd >= 0)
            ::close(journal.fd);
        throw;
    }
    DropJournal(journal);
    const int fd = file.inPlaceFd;
    file.inPlaceFd = -1;
    if (::close(fd) != 0)
        FailWithErrno(errno);
}

void GiveUpInPlace(PendingFile& file) noexcept
{
    if (file.inPlaceFd < 0)
        return;
    if (file.sizeToRestore) [[maybe_unused]]
        const int restored = ::ftruncate(file.inPlaceFd, static_cast<off_t>(*file.sizeToRestore));
    ::close(file.inPlaceFd);
    file.inPlaceFd = -1;
}
