#pragma once
// The platform's steps of ReplaceFiles, which FileReplace.cpp runs in turn
// over all files (FileReplacePosix.cpp, FileReplaceWindows.cpp).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// One file on its way to its new content, as the steps leave it.
struct PendingFile {
    std::filesystem::path target;
    std::string_view content;
    std::filesystem::path temporary{}; // beside the target until it takes its place
    int fd = -1;                       // the temporary's, while it is written
    std::optional<unsigned> oldMode{}; // POSIX: an existing target's mode and owner
    unsigned oldOwner = 0;
    unsigned oldGroup = 0;
    bool rewritesInPlace = false; // POSIX: the folder refused the temporary
    int inPlaceFd = -1;
    std::optional<std::int64_t> sizeToRestore{};
};

// Refuses (FileWriteError) a target that may not be replaced; target may
// become the file that a permitted link names.
void CheckTarget(PendingFile& file);

// Makes room for the content without changing the target.
void PrepareTarget(PendingFile& file);

// Writes the whole content where PrepareTarget made room, flushed.
void WriteAhead(PendingFile& file);

// Puts the written content in the target's place.
void PutInPlace(PendingFile& file);

// After a failure: removes what the steps made, leaving a target whose turn
// had not come as it was.
void Discard(PendingFile& file) noexcept;

// This process's number, as its temporary files' names carry it.
std::uint32_t CurrentProcessNumber();

// True when no running process has the number `process` (one that may not
// be signalled or opened is running).
bool ProcessIsGone(std::uint32_t process);
