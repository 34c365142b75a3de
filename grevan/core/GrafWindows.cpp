// The graph file opened on Windows: a wide file name, binary mode, and only
// a file on a disk.
#include "GrafPlatform.h"

#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The name as UTF-16: read as UTF-8 (the narrow form of the C++ library's
// paths here), or in the ANSI code page when it is no valid UTF-8.
std::wstring WideName(const char* name)
{
    for (const UINT codePage : {UINT{CP_UTF8}, UINT{CP_ACP}}) {
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int size = ::MultiByteToWideChar(codePage, flags, name, -1, nullptr, 0);
        if (size <= 0)
            continue;
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        if (::MultiByteToWideChar(codePage, flags, name, -1, wide.data(), size) == size) {
            wide.pop_back(); // the terminating zero
            return wide;
        }
    }
    return {};
}

// The system's own words for the error code, in UTF-8, without the full stop
// and line end FormatMessage ends them with.
std::string SystemText(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (length > 0) {
        const int size =
            ::WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        text.resize(static_cast<std::size_t>(size > 0 ? size : 0));
        if (size > 0)
            ::WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), text.data(), size, nullptr, nullptr);
    }
    if (buffer)
        ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text.empty() ? "error " + std::to_string(error) : text;
}

std::FILE* Refuse(OpenRefusal why, OpenRefusal& refusal)
{
    refusal = why;
    return nullptr;
}

std::FILE* RefuseWithError(DWORD error, OpenRefusal& refusal, std::string& reason)
{
    reason = SystemText(error);
    return Refuse(OpenRefusal::System, refusal);
}

} // namespace

std::FILE* OpenRegularFile(const char* name, OpenRefusal& refusal, std::string& reason)
{
    refusal = OpenRefusal::None;
    const std::wstring wide = WideName(name);
    if (wide.empty())
        return RefuseWithError(ERROR_INVALID_NAME, refusal, reason);
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open at all.
    // Others may go on reading and writing the file, as with fopen.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder is refused by the open itself; its attributes tell it apart.
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return Refuse(OpenRefusal::Folder, refusal);
        return RefuseWithError(error, refusal, reason);
    }
    // Only a file on a disk is a graph file: the NUL device or a console
    // (FILE_TYPE_CHAR) never holds one, and a pipe could block for ever.
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &information)) {
        ::CloseHandle(file);
        return Refuse(OpenRefusal::NotRegularFile, refusal);
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::CloseHandle(file);
        return Refuse(OpenRefusal::Folder, refusal);
    }
    // Binary mode: a carriage return reaches the reader, which ends the
    // list on one, and a Ctrl-Z is the reader's to judge.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        return RefuseWithError(error, refusal, reason);
    }
    std::FILE* handle = ::_fdopen(fd, "rb");
    if (!handle) {
        ::_close(fd);
        return RefuseWithError(ERROR_NOT_ENOUGH_MEMORY, refusal, reason);
    }
    return handle;
}

std::FILE* SecondHandle(std::FILE* handle)
{
    const int fd = _dup(_fileno(handle));
    if (fd < 0)
        return nullptr;
    std::FILE* second = _fdopen(fd, "rb");
    if (!second)
        _close(fd);
    return second;
}
