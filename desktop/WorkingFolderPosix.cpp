#include "WorkingFolderPlatform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
        temporary = TemporaryName(name, attempt);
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
