#pragma once

#include <string>
#include <string_view>

// The user's short message for an errno value ("Access denied", "Disk Full", "Path not found", ...; else "I/O error").
std::string MessageForErrno(int error);

// Throws FileWriteError with MessageForErrno(error).
[[noreturn]] void FailWithErrno(int error);

// Writes the whole content into the open file fd from its start (no progress: a full disk); throws FileWriteError.
void WriteFromStart(int fd, std::string_view content);
