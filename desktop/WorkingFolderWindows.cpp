#include "WorkingFolderPlatform.h"

#include <windows.h>

#include <exception>
#include <optional>
#include <string>

namespace {

std::error_code LastError()
{
    const DWORD code = GetLastError();
    // As EEXIST on POSIX, so that the caller can tell a name that exists.
    if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    return {int(code), std::system_category()};
}

// Closes a handle at the end of its scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }
    std::error_code Close()
    {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) ? std::error_code() : LastError();
    }

private:
    HANDLE m_handle;
};

std::error_code CopyContents(HANDLE in, HANDLE out)
{
    char buffer[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in, buffer, sizeof buffer, &got, nullptr))
            return LastError();
        if (got == 0)
            return {};
        for (DWORD written = 0; written < got;) {
            DWORD put = 0;
            if (!WriteFile(out, buffer + written, got - written, &put, nullptr))
                return LastError();
            written += put;
        }
    }
}

} // namespace

std::error_code CopyAsNewFile(const std::filesystem::path& source, const std::filesystem::path& name)
{
    Handle in(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (in.get() == INVALID_HANDLE_VALUE)
        return LastError();

    // CREATE_NEW makes a new file or fails, also where a link of that name
    // stands; a name taken by anything is passed over for the next one.
    std::filesystem::path temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < TemporaryAttempts && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryName(name, unsigned(GetCurrentProcessId()), attempt);
        handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE && LastError() != std::errc::file_exists)
            return LastError();
    }
    if (handle == INVALID_HANDLE_VALUE)
        return std::make_error_code(std::errc::file_exists);
    Handle out(handle);

    // Flushed before it gets its name: a crash must not leave a file cut
    // short under the real name.
    std::error_code error = CopyContents(in.get(), out.get());
    if (!error && !FlushFileBuffers(out.get()))
        error = LastError();
    if (const std::error_code closed = out.Close(); !error)
        error = closed;
    // Shown before it gets its name, so that a copy in place is never a
    // hidden one; one that cannot be shown fails here and goes.
    if (!error && !SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL))
        error = LastError();
    // Without MOVEFILE_REPLACE_EXISTING the move fails where name exists.
    if (!error && !MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH))
        error = LastError();
    if (error)
        DeleteFileW(temporary.c_str());
    return error;
}

void RemoveLeftoverCopies(const std::filesystem::path& name)
{
    std::error_code error;
    std::string wanted;
    try {
        wanted = name.string();
    } catch (const std::exception&) {
        return; // a name with no narrow form has no leftovers of this naming
    }
    const unsigned self = unsigned(GetCurrentProcessId());
    std::filesystem::directory_iterator entries(".", error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string fileName;
        try {
            fileName = entries->path().filename().string();
        } catch (const std::exception&) {
            continue;
        }
        const std::optional<unsigned> process = ProcessOfTemporary(fileName, wanted);
        std::error_code kind;
        if (!process || !std::filesystem::is_regular_file(entries->symlink_status(kind)))
            continue;
        bool gone = *process == self;
        if (!gone) {
            const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(*process));
            DWORD code = 0;
            // No such process, or one that has ended; a refusal is a running one.
            gone = handle == nullptr ? GetLastError() == ERROR_INVALID_PARAMETER
                                     : GetExitCodeProcess(handle, &code) && code != STILL_ACTIVE;
            if (handle != nullptr)
                CloseHandle(handle);
        }
        if (gone)
            DeleteFileW(entries->path().c_str());
    }
}

std::error_code CheckLinks(const std::filesystem::path&)
{
    return {};
}
