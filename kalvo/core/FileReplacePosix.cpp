// ReplaceFiles on POSIX: a temporary file in the target's folder, fsync, and
// rename(2) over the target; in a folder that refuses new files, the target
// rewritten in place after posix_fallocate has reserved its new size.
#include "FileReplace.h"

#include "FileReplacePlatform.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(int error)
{
    throw FileWriteError(MessageForErrno(error));
}

// One file being replaced: where it goes, what it holds, and the temporary
// file beside it that receives the content first, or, in a folder that
// refuses new files, the target itself opened for rewriting in place.
class PendingFile final : public PendingReplacement {
public:
    using PendingReplacement::PendingReplacement;

    ~PendingFile() override
    {
        if (m_fd >= 0 && m_sizeToRestore) [[maybe_unused]]
            const int restored = ::ftruncate(m_fd, *m_sizeToRestore);
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temporary.empty())
            ::unlink(m_temporary.c_str());
    }

    // Refuses a target that may not be replaced: a directory or other
    // non-regular file, or a file whose write permission is off. The mode bits
    // are checked even for the superuser, who could otherwise write anything.
    void checkTarget() override
    {
        struct stat st {};
        if (::lstat(m_target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            // Write through a symbolic link as an ordinary create would: the
            // file it points to is replaced and the link stays.
            std::array<char, PATH_MAX> resolved{};
            if (::realpath(m_target.c_str(), resolved.data()) != nullptr)
                m_target = resolved.data();
        }
        if (::stat(m_target.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return; // a new file; a missing folder shows when the temporary is made
            fail(errno);
        }
        if (!S_ISREG(st.st_mode))
            fail(EACCES);
        // The superuser may write any file, so for it a file whose owner has
        // no write permission counts as read-only; everyone else gets the
        // system's own answer (group and other bits, ACLs included).
        if (::geteuid() == 0) {
            if ((st.st_mode & S_IWUSR) == 0)
                fail(EACCES);
        } else if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) {
            fail(errno);
        }
        m_oldMode = st.st_mode & 07777;
        m_oldOwner = st.st_uid;
        m_oldGroup = st.st_gid;
    }

    // Gets the target ready to be given its content without changing it yet:
    // a temporary file beside it, or, where the folder refuses one and the
    // target exists, the target opened with its new size reserved.
    void prepare() override
    {
        const int error = createTemporary();
        if (error == 0)
            return;
        // EROFS is not among these: on a read-only file system the target
        // cannot be written either.
        if ((error == EACCES || error == EPERM) && m_oldMode)
            openInPlace();
        else
            fail(error);
    }

    // Writes the whole content into the temporary file, flushes it to the
    // disk and closes it; nothing for a target rewritten in place.
    void writeAhead() override
    {
        if (m_temporary.empty())
            return;
        writeAll();
        if (::fsync(m_fd) != 0)
            fail(errno);
        closeFile();
    }

    // Puts the content in the target's place: the complete temporary file
    // renamed over it, or the content written over the target's own bytes,
    // which is then cut to the content's size and flushed.
    void replaceTarget() override
    {
        if (!m_temporary.empty()) {
            if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
                fail(errno);
            m_temporary.clear();
            return;
        }
        m_sizeToRestore.reset();
        writeAll();
        if (::ftruncate(m_fd, static_cast<off_t>(m_content.size())) != 0 || ::fsync(m_fd) != 0)
            fail(errno);
        closeFile();
    }

private:
    // Creates the empty temporary file in the target's folder, so that the
    // final rename stays within one file system. Returns 0, or the error
    // that refused the creation.
    int createTemporary()
    {
        static std::atomic<unsigned> serial{0};
        const std::filesystem::path folder = m_target.parent_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate =
                folder / TemporaryFileName(m_target.filename(), CurrentProcessNumber(), serial.fetch_add(1));
            // 0666 leaves the umask to decide, as a plain create does.
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_fd = fd;
                m_temporary = candidate;
                if (m_oldMode) {
                    // Replacing an existing file keeps its permissions and, where
                    // allowed, its owner; failing to keep the owner is harmless.
                    [[maybe_unused]] const int owned = ::fchown(m_fd, m_oldOwner, m_oldGroup);
                    [[maybe_unused]] const int moded = ::fchmod(m_fd, *m_oldMode);
                }
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    // Opens the existing target for rewriting in place and reserves the
    // content's whole size in it, so that the write cannot run out of room
    // on a file system that overwrites in place. A refused reservation
    // leaves the file's content and size as they were.
    void openInPlace()
    {
        // Read access too where allowed: where the file system cannot
        // reserve, glibc's posix_fallocate reads a byte of each block and
        // writes a zero only where it read one, so the old content stays.
        m_fd = ::open(m_target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (m_fd < 0 && errno == EACCES)
            m_fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        if (m_fd < 0)
            fail(errno);
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            fail(errno);
        if (!S_ISREG(st.st_mode))
            fail(EACCES);
        if (m_content.empty())
            return;
        const auto size = static_cast<off_t>(m_content.size());
#ifdef FALLOC_FL_KEEP_SIZE
        // Room beyond the end without moving the end: until its rewrite the
        // file keeps its size and bytes, even across a crash.
        if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
            return;
        if (errno != EOPNOTSUPP)
            fail(errno);
#endif
        // posix_fallocate lengthens a shorter file with zeros, so the old size
        // is given back when the rewrite does not happen, which leaves exactly
        // the old content. Where the file system cannot reserve, glibc writes
        // a zero byte into each block only where it read one (hence the read
        // access above), so that emulation keeps the old content too.
        m_sizeToRestore = st.st_size;
        if (const int error = ::posix_fallocate(m_fd, 0, size))
            fail(error);
    }

    // Writes the whole content from the file's start. A write that stores
    // fewer bytes than given and cannot be completed is a full disk.
    void writeAll()
    {
        std::string_view rest = m_content;
        while (!rest.empty()) {
            const auto offset = static_cast<off_t>(m_content.size() - rest.size());
            const ssize_t written = ::pwrite(m_fd, rest.data(), rest.size(), offset);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
            }
            if (written == 0)
                fail(ENOSPC);
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void closeFile()
    {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail(errno);
    }

    std::filesystem::path m_temporary;
    int m_fd = -1;
    std::optional<mode_t> m_oldMode;
    // The size to give back to a target lengthened by its reservation when
    // its rewrite does not happen.
    std::optional<off_t> m_sizeToRestore;
    uid_t m_oldOwner = 0;
    gid_t m_oldGroup = 0;
};

} // namespace

std::unique_ptr<PendingReplacement> MakePendingReplacement(std::filesystem::path target, std::string_view content)
{
    return std::make_unique<PendingFile>(std::move(target), content);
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
