#include "DistributionFiles.h"

#include "NumberText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Largest inversion number of order N; capped so that an order outside
// 1..10 never reads past the 46 entries.
std::size_t maxInversions(std::uint8_t N)
{
    const std::size_t M = N == 0 ? 0 : static_cast<std::size_t>(N) * (N - 1) / 2;
    return std::min<std::size_t>(M, std::tuple_size_v<TEloszlas> - 1);
}

// The short message shown to the user for an operating-system error.
std::string messageFor(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return "Access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Disk Full";
    case ENOENT:
    case ENOTDIR:
        return "Path not found";
    case ENAMETOOLONG:
        return "File name too long";
    case ELOOP:
        return "Too many symbolic links";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return "I/O error";
    }
}

[[noreturn]] void fail(int error)
{
    throw FileWriteError(messageFor(error));
}

// One file of the order: where it goes, what it holds, and the temporary file
// beside it that receives the content first.
class PendingFile {
public:
    PendingFile(std::filesystem::path target, std::string content)
        : m_target(std::move(target)), m_content(std::move(content))
    {
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    ~PendingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temporary.empty())
            ::unlink(m_temporary.c_str());
    }

    // Refuses a target that may not be replaced: a directory or other
    // non-regular file, or a file whose write permission is off. The mode bits
    // are checked even for the superuser, who could otherwise write anything.
    void checkTarget()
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

    // Creates the empty temporary file in the target's folder, so that the
    // final rename stays within one file system.
    void createTemporary()
    {
        static std::atomic<unsigned> serial{0};
        const std::filesystem::path folder = m_target.parent_path();
        const std::string stem = "." + m_target.filename().string() + ".";
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = stem + DecimalText(::getpid()) + "-"
                                     + DecimalText(serial.fetch_add(1)) + ".tmp";
            const std::filesystem::path candidate = folder / name;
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
                return;
            }
            if (errno != EEXIST)
                fail(errno);
        }
        fail(EEXIST);
    }

    // Writes the whole content, flushes it to the disk and closes the file.
    // A write that stores fewer bytes than given and cannot be completed is a
    // full disk.
    void writeAndClose()
    {
        std::string_view rest = m_content;
        while (!rest.empty()) {
            const ssize_t written = ::write(m_fd, rest.data(), rest.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
            }
            if (written == 0)
                fail(ENOSPC);
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        if (::fsync(m_fd) != 0)
            fail(errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail(errno);
    }

    // Puts the complete temporary file in the target's place.
    void replaceTarget()
    {
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
            fail(errno);
        m_temporary.clear();
    }

private:
    std::filesystem::path m_target;
    std::string m_content;
    std::filesystem::path m_temporary;
    int m_fd = -1;
    std::optional<mode_t> m_oldMode;
    uid_t m_oldOwner = 0;
    gid_t m_oldGroup = 0;
};

} // namespace

std::string RatioFileName(std::uint8_t N)
{
    return "Eloszlas." + DecimalText(N);
}

std::string CountFileName(std::uint8_t N)
{
    return "Gyakorisag." + DecimalText(N);
}

std::string RatioFileText(std::uint8_t N, const TEloszlas& dist)
{
    const double factorial = Factorial(N);
    const std::size_t M = maxInversions(N);
    std::string text;
    text.reserve((M + 1) * 12);
    for (std::size_t k = 0; k <= M; ++k) {
        // Fixed notation with 8 decimals from to_chars is exactly rounded and
        // always uses ".", whatever the locale.
        std::array<char, 64> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                          dist[k] / factorial, std::chars_format::fixed, 8);
        const std::string_view number(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
        // Field width 9, right-aligned; every ratio has 10 characters, so no
        // blank is ever written.
        if (number.size() < 9)
            text.append(9 - number.size(), ' ');
        text += number;
        text += LineEnd;
    }
    return text;
}

std::string CountFileText(std::uint8_t N, const TEloszlas& dist)
{
    const std::size_t M = maxInversions(N);
    std::string text;
    for (std::size_t k = 0; k <= M; ++k) {
        text += DecimalText(dist[k]);
        text += LineEnd;
    }
    return text;
}

void WriteDistributionFiles(std::uint8_t N, const TEloszlas& dist,
                            const std::filesystem::path& folder)
{
    PendingFile ratio(folder / RatioFileName(N), RatioFileText(N, dist));
    PendingFile count(folder / CountFileName(N), CountFileText(N, dist));

    // Both targets are checked and both temporaries exist before either old
    // file is replaced, so a refusal of one file leaves the other as it was.
    ratio.checkTarget();
    count.checkTarget();
    ratio.createTemporary();
    count.createTemporary();
    ratio.writeAndClose();
    count.writeAndClose();
    ratio.replaceTarget();
    count.replaceTarget();
}
