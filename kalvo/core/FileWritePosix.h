#pragma once
// Writing on POSIX for ReplaceFiles: errno turned into the user's message.

#include <string>
#include <string_view>

// The short message shown to the user for an errno value ("Access denied",
// "Disk Full", "Path not found", ...; "I/O error" for the rest).
std::string MessageForErrno(int error);

// Throws FileWriteError with MessageForErrno(error).
[[noreturn]] void FailWithErrno(int error);

// Writes the whole content into the open file fd from its start; a write
// that stores nothing more is a full disk. Throws FileWriteError.
void WriteFromStart(int fd, std::string_view content);
