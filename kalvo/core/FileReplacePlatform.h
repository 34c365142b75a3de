#pragma once
// What each platform's file of file replacing (FileReplacePosix.cpp,
// FileReplaceWindows.cpp) gives the shared naming and leftover helpers in
// FileReplace.cpp.

#include <cstdint>

// This process's number, as its temporary files' names carry it.
std::uint32_t CurrentProcessNumber();

// True when no running process has the number `process`; a process that
// exists but may not be signalled or opened still counts as running.
bool ProcessIsGone(std::uint32_t process);
