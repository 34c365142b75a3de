#pragma once
// The journal that lets an in-place rewrite cut short be finished later.

#include <filesystem>
#include <string_view>

// A journal written and flushed for a rewrite under way, held locked until
// DropJournal; its path is empty when the user has no folder for journals.
struct Journal {
    std::filesystem::path path;
    int fd = -1;
};

// Journals that the open target fd, at path, is to hold content; throws FileWriteError unless it is written whole.
Journal WriteJournal(const std::filesystem::path& path, int fd, std::string_view content);

// Removes and unlocks the journal of a finished rewrite.
void DropJournal(Journal& journal) noexcept;
