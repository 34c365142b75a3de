#pragma once
// What POSIX's ReplaceFiles (FileReplacePosix.cpp) and its in-place rewrite
// (FileRewriteInPlace.cpp) share.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// The short message shown to the user for an errno value ("Access denied",
// "Disk Full", "Path not found", ...; "I/O error" for the rest).
std::string MessageForErrno(int error);

// Throws FileWriteError with MessageForErrno(error).
[[noreturn]] void FailWithErrno(int error);

// Writes the whole content into the open file fd from its start. A write
// that stores fewer bytes than given and cannot be completed is a full disk.
// Throws FileWriteError.
void WriteFromStart(int fd, std::string_view content);

// An existing file opened for its in-place rewrite (FileRewriteInPlace.cpp),
// with room for its new content reserved.
struct InPlaceTarget {
    int fd = -1;
    // The size to give back to a file that its reservation lengthened, if
    // its rewrite does not happen.
    std::optional<off_t> sizeToRestore;
};

// Opens target for its in-place rewrite and reserves contentSize bytes in
// it, leaving its content and size as they were. Throws FileWriteError
// ("Disk Full" where the room cannot be reserved).
InPlaceTarget ReserveInPlace(const std::filesystem::path& target, std::size_t contentSize);

// Writes content over the file from its start, cuts the file to the
// content's size, flushes it to the disk and closes it. Throws
// FileWriteError; the file may then be partly rewritten.
void RewriteInPlace(InPlaceTarget& file, std::string_view content);

// For a rewrite that does not happen: gives the file back its old size and
// closes it. Nothing for a file already closed.
void GiveUpInPlace(InPlaceTarget& file) noexcept;
