// ReplaceFiles' steps on Windows: a temporary file beside the target, made by _wopen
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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// The short message shown to the user for an error of the Windows API.
std::string MessageForSystemError(DWORD error)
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

[[noreturn]] void FailSystem(DWORD error)
{
    throw FileWriteError(MessageForSystemError(error));
}

// The short message shown to the user for an errno value of the C runtime's
// file calls, which map the system's errors onto these few: the message of
// a system error that each stands for.
std::string MessageForErrno(int error)
{
    constexpr std::pair<int, DWORD> SystemErrors[] = {
        {EACCES, ERROR_ACCESS_DENIED},       {ENOSPC, ERROR_DISK_FULL},
        {ENOENT, ERROR_PATH_NOT_FOUND},      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    };
    for (const auto& [number, system] : SystemErrors) {
        if (number == error)
            return MessageForSystemError(system);
    }
    return "I/O error";
}

[[noreturn]] void FailErrno(int error)
{
    throw FileWriteError(MessageForErrno(error));
}

} // namespace

// A directory, or a file with the read-only attribute, may not be replaced.
// MoveFileExW would refuse a read-only target on Windows itself, but not
// everywhere that runs Windows programs, so the attribute is checked here.
void CheckTarget(PendingFile& file)
{
    const DWORD attributes = ::GetFileAttributesW(file.target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // A new file; a missing folder shows when the temporary is made.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return;
        FailSystem(error);
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        FailSystem(ERROR_ACCESS_DENIED);
}

// The empty temporary file in the target's folder, so that the final move
// stays within one volume.
void PrepareTarget(PendingFile& file)
{
    static std::atomic<std::uint32_t> serial{0};
    const std::filesystem::path folder = file.target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            folder / TemporaryFileName(file.target.filename(), CurrentProcessNumber(), serial.fetch_add(1));
        const int fd = ::_wopen(candidate.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            file.fd = fd;
            file.temporary = candidate;
            return;
        }
        if (errno != EEXIST)
            FailErrno(errno);
    }
    FailErrno(EEXIST);
}

// A write that stores nothing more is a full disk.
void WriteAhead(PendingFile& file)
{
    std::string_view rest = file.content;
    while (!rest.empty()) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(rest.size(), INT_MAX));
        const int written = ::_write(file.fd, rest.data(), chunk);
        if (written < 0)
            FailErrno(errno);
        if (written == 0)
            FailErrno(ENOSPC);
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::_commit(file.fd) != 0)
        FailErrno(errno);
    const int fd = file.fd;
    file.fd = -1;
    if (::_close(fd) != 0)
        FailErrno(errno);
}

void PutInPlace(PendingFile& file)
{
    if (!::MoveFileExW(file.temporary.c_str(), file.target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        FailSystem(::GetLastError());
    file.temporary.clear();
}

void Discard(PendingFile& file) noexcept
{
    if (file.fd >= 0)
        ::_close(file.fd);
    file.fd = -1;
    if (!file.temporary.empty())
        ::DeleteFileW(file.temporary.c_str());
}

void FinishInterruptedRewrites() noexcept
{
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
