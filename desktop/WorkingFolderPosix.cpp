#include "WorkingFolderPlatform.h"

#include "PermittedLinks.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace {

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

// Closes a descriptor at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closes now, reporting what close reports (a late write error on some
    // file systems).
    std::error_code Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? std::error_code() : LastError();
    }

private:
    int m_fd;
};

std::error_code CopyContents(int in, int out)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            return {};
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(out, buffer + written, static_cast<size_t>(got - written));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return LastError();
            }
            written += put;
        }
    }
}

// Puts temporary under name, failing with EEXIST when name exists. The
// rename that never replaces first; file systems without it (NFS) get a
// hard link and the removal of the temporary name, which never replaces
// either.
std::error_code PutInPlace(const char* temporary, const char* name)
{
    if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, name, RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return LastError();
    if (::link(temporary, name) != 0)
        return LastError();
    ::unlink(temporary);
    return {};
}

} // namespace

// Copies the file source into the working folder as name (a file name
// without a folder), through a hidden temporary of its own there that is
// created exclusively and removed again on failure; fails with
// std::errc::file_exists, the entry left as it is, when name exists by the
// time the copy is put in place. An empty error code on success.
std::error_code CopyAsNewFile(const std::filesystem::path& source, const std::filesystem::path& name)
{
    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return LastError();

    // O_CREAT | O_EXCL makes a new file or fails, and never follows a link
    // in the name's place (O_NOFOLLOW says so once more). A name taken by
    // anything, a leftover of a copy cut short or a planted link, is passed
    // over for the next one.
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < TemporaryAttempts && fd < 0; ++attempt) {
        temporary = TemporaryName(name, unsigned(::getpid()), attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return LastError();
    }
    if (fd < 0)
        return std::make_error_code(std::errc::file_exists);
    Descriptor out(fd);

    // Flushed before it gets its name: a crash must not leave a file cut
    // short under the real name, where every later start would keep it.
    std::error_code error = CopyContents(in.get(), out.get());
    if (!error && ::fsync(out.get()) != 0)
        error = LastError();
    if (const std::error_code closed = out.Close(); !error)
        error = closed;
    if (!error)
        error = PutInPlace(temporary.c_str(), name.c_str());
    if (error)
        ::unlink(temporary.c_str());
    return error;
}

// A link is never removed, only regular files.
void RemoveLeftoverCopies(const std::filesystem::path& name)
{
    DIR* folder = ::opendir(".");
    if (folder == nullptr)
        return;
    const unsigned self = unsigned(::getpid());
    while (const dirent* entry = ::readdir(folder)) {
        const std::optional<unsigned> process = ProcessOfTemporary(entry->d_name, name.native());
        struct stat st {};
        if (!process || *process > unsigned(INT_MAX) || ::lstat(entry->d_name, &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // Signal 0 only asks: ESRCH is no such process; EPERM, another
        // user's, which is running.
        if (*process == self || (::kill(pid_t(*process), 0) != 0 && errno == ESRCH))
            ::unlink(entry->d_name);
    }
    ::closedir(folder);
}

// Fails with permission_denied where reaching folder would follow a link
// the kernel's protected_symlinks rule refuses. The walk is the one Kalvo's
// file replacement makes (PermittedLinks.h), ending at the first entry that
// is missing or cannot be read: nothing beyond it can be a link yet, and its
// absence is made good or reported later. Nothing on Windows.
std::error_code CheckLinks(const std::filesystem::path& folder)
{
    return FollowPermittedLinks(folder).refusal;
}
