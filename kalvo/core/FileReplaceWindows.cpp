// ReplaceFiles on Windows: a temporary file beside the target, made by _wopen
// in binary mode (so that CR LF stays CR LF), flushed by _commit, and put in
// the target's place by MoveFileExW, which, unlike the C runtime's rename,
// replaces an existing file. File names stay wide throughout.
#include "FileReplace.h"

#include "FileReplacePlatform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// The short message shown to the user for an error of the Windows API.
std::string messageForSystemError(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
        return "Access denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "Disk Full";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return "Path not found";
    case ERROR_FILENAME_EXCED_RANGE:
        return "File name too long";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "Too many open files";
    default:
        return "I/O error";
    }
}

[[noreturn]] void failSystem(DWORD error)
{
    throw FileWriteError(messageForSystemError(error));
}

[[noreturn]] void failErrno(int error)
{
    throw FileWriteError(MessageForErrno(error));
}

// One file being replaced: where it goes, what it holds, and the temporary
// file beside it that receives the content first.
class PendingFile final : public PendingReplacement {
public:
    using PendingReplacement::PendingReplacement;

    ~PendingFile() override
    {
        if (m_fd >= 0)
            ::_close(m_fd);
        if (!m_temporary.empty())
            ::DeleteFileW(m_temporary.c_str());
    }

    // Refuses a target that may not be replaced: a directory, or a file with
    // the read-only attribute. MoveFileExW would refuse a read-only target
    // on Windows itself, but not everywhere that runs Windows programs, so
    // the attribute is checked here.
    void checkTarget() override
    {
        const DWORD attributes = ::GetFileAttributesW(m_target.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = ::GetLastError();
            // A new file; a missing folder shows when the temporary is made.
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                return;
            failSystem(error);
        }
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
            failSystem(ERROR_ACCESS_DENIED);
    }

    // Creates the empty temporary file in the target's folder, so that the
    // final move stays within one volume.
    void prepare() override
    {
        static std::atomic<std::uint32_t> serial{0};
        const std::filesystem::path folder = m_target.parent_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate =
                folder / TemporaryFileName(m_target.filename(), CurrentProcessNumber(), serial.fetch_add(1));
            const int fd = ::_wopen(candidate.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                    _S_IREAD | _S_IWRITE);
            if (fd >= 0) {
                m_fd = fd;
                m_temporary = candidate;
                return;
            }
            if (errno != EEXIST)
                failErrno(errno);
        }
        failErrno(EEXIST);
    }

    // Writes the whole content, flushes it to the disk and closes the file.
    // A write that stores fewer bytes than given and cannot be completed is a
    // full disk.
    void writeAhead() override
    {
        std::string_view rest = m_content;
        while (!rest.empty()) {
            const auto chunk = static_cast<unsigned>(std::min<std::size_t>(rest.size(), INT_MAX));
            const int written = ::_write(m_fd, rest.data(), chunk);
            if (written < 0)
                failErrno(errno);
            if (written == 0)
                failErrno(ENOSPC);
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        if (::_commit(m_fd) != 0)
            failErrno(errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::_close(fd) != 0)
            failErrno(errno);
    }

    // Puts the complete temporary file in the target's place.
    void replaceTarget() override
    {
        if (!::MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            failSystem(::GetLastError());
        m_temporary.clear();
    }

private:
    std::filesystem::path m_temporary;
    int m_fd = -1;
};

} // namespace

std::unique_ptr<PendingReplacement> MakePendingReplacement(std::filesystem::path target, std::string_view content)
{
    return std::make_unique<PendingFile>(std::move(target), content);
}

std::uint32_t CurrentProcessNumber()
{
    return ::GetCurrentProcessId();
}

bool ProcessIsGone(std::uint32_t process)
{
    const HANDLE handle = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) {
        // No process has that number; any other refusal (access denied) is
        // a process that exists.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    // A process that has ended but is still held open by someone is gone.
    DWORD exitCode = 0;
    const bool ended = ::GetExitCodeProcess(handle, &exitCode) && exitCode != STILL_ACTIVE;
    ::CloseHandle(handle);
    return ended;
}
