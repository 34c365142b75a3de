#pragma once
// What POSIX's steps of ReplaceFiles (FileReplacePosix.cpp), its in-place
// rewrite (FileRewriteInPlace.cpp) and that rewrite's journal
// (FileJournalPosix.cpp) share.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

struct PendingFile;

// The short message shown to the user for an errno value ("Access denied",
// "Disk Full", "Path not found", ...; "I/O error" for the rest).
std::string MessageForErrno(int error);

// Throws FileWriteError with MessageForErrno(error).
[[noreturn]] void FailWithErrno(int error);

// Writes the whole content into the open file fd from its start; a write
// that stores nothing more is a full disk. Throws FileWriteError.
void WriteFromStart(int fd, std::string_view content);

// path with every symbolic link in it resolved, each followed only where
// the kernel's protected_symlinks rule would follow it (EACCES otherwise);
// the part from the first missing entry on is kept as written.
std::filesystem::path FollowPermittedLinks(const std::filesystem::path& path);

// Opens the existing target for its rewrite in place and reserves the new
// content's size in it, leaving its content and size as they were. Throws
// FileWriteError ("Disk Full" where the room cannot be reserved).
void ReserveInPlace(PendingFile& file);

// Journals the content, writes it over the target from its start, cuts the
// target to its size, flushes and closes it, and drops the journal. Throws
// FileWriteError; a journalled rewrite cut short is finished at next start.
void RewriteInPlace(PendingFile& file);

// For a rewrite that does not happen: gives the target back its old size and
// closes it. Nothing for a target already closed.
void GiveUpInPlace(PendingFile& file) noexcept;

// A journal written and flushed for a rewrite under way, held locked until
// DropJournal; its path is empty when the user has no folder for journals.
struct Journal {
    std::filesystem::path path;
    int fd = -1;
};

// Journals that the open target fd, at path, is to hold content. Throws
// FileWriteError when the journal cannot be written whole.
Journal WriteJournal(const std::filesystem::path& path, int fd, std::string_view content);

// Removes and unlocks the journal of a finished rewrite.
void DropJournal(Journal& journal) noexcept;
