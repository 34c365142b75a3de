#pragma once
// What each platform's variant of file replacing (FileReplacePosix.cpp,
// FileReplaceWindows.cpp) gives the shared part in FileReplace.cpp, and what
// the shared part gives them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// One file being replaced. ReplaceFiles takes every file through each step
// before any file takes the next, so that no target changes before all are
// known to be replaceable and all content that can be written ahead is. A
// step that fails throws FileWriteError; destroying the object then removes
// whatever it made and leaves its target as it was.
class PendingReplacement {
public:
    PendingReplacement(std::filesystem::path target, std::string_view content)
        : m_target(std::move(target)), m_content(content)
    {
    }
    PendingReplacement(const PendingReplacement&) = delete;
    PendingReplacement& operator=(const PendingReplacement&) = delete;
    virtual ~PendingReplacement() = default;
    // Refuses a target that may not be replaced.
    virtual void checkTarget() = 0;
    // Gets ready to give the target its content without changing it.
    virtual void prepare() = 0;
    // Writes the content where it can wait (a temporary file), flushed and closed.
    virtual void writeAhead() = 0;
    // Puts the content in the target's place.
    virtual void replaceTarget() = 0;

protected:
    std::filesystem::path m_target;
    std::string_view m_content;
};

// The platform's way of replacing target with content, which must outlive it.
std::unique_ptr<PendingReplacement> MakePendingReplacement(std::filesystem::path target, std::string_view content);

// The short message shown to the user for an errno value ("Access denied",
// "Disk Full", "Path not found", ...; "I/O error" for the rest).
std::string MessageForErrno(int error);

// This process's number, as its temporary files' names carry it.
std::uint32_t CurrentProcessNumber();

// True when no running process has the number `process`; a process that
// exists but may not be signalled or opened still counts as running.
bool ProcessIsGone(std::uint32_t process);
