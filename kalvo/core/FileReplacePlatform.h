#pragma once
// The platform's steps of ReplaceFiles (FileReplace.cpp runs them in turn over
// all files), each in FileReplacePosix.cpp and FileReplaceWindows.cpp.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// One file on its way to its new content, as the steps leave it.
struct PendingFile {
    std::filesystem::path target;
    std::string_view content;
    // The temporary file beside the target until it takes the target's
    // place, and its descriptor while it is written.
    std::filesystem::path temporary{};
    int fd = -1;
    // POSIX: the existing target's mode and owner (nothing for a new file),
    // and the rewrite in place where the folder refuses the temporary: the
    // target's descriptor and the size to give back if the turn never comes.
    std::optional<unsigned> oldMode{};
    unsigned oldOwner = 0;
    unsigned oldGroup = 0;
    bool rewritesInPlace = false;
    int inPlaceFd = -1;
    std::optional<std::int64_t> sizeToRestore{};
};

// Refuses, with FileWriteError, a target that may not be replaced; the
// target's path may become the file a permitted link names.
void CheckTarget(PendingFile& file);

// Makes the file ready to take its content without changing the target.
void PrepareTarget(PendingFile& file);

// Writes the whole content where PrepareTarget made room for it, flushed.
void WriteAhead(PendingFile& file);

// Puts the written content in the target's place.
void PutInPlace(PendingFile& file);

// After a failure: removes what the steps made for file, so that a target
// whose turn had not come is as it was.
void Discard(PendingFile& file) noexcept;

// This process's number, as its temporary files' names carry it.
std::uint32_t CurrentProcessNumber();

// True when no running process has the number `process`; a process that
// exists but may not be signalled or opened still counts as running.
bool ProcessIsGone(std::uint32_t process);
