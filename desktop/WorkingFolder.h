#pragma once
// The working folder of a program started from the desktop's menu: a folder
// of the user's own, made when it is missing and given a copy of each
// default data file that it has no entry of that name for. Nothing in it is
// ever replaced or removed. Plain C++, no Qt.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// The folder a menu start works in: name inside documents when documents
// is an absolute path that names an existing folder (links followed), and
// otherwise inside home. documents may be empty (no documents folder set).
std::filesystem::path MenuWorkingFolder(const std::filesystem::path& documents, const std::filesystem::path& home,
                                        const std::filesystem::path& name);

// Why a working folder could not be prepared.
struct FolderFailure {
    enum class Step {
        MakeFolder,   // path: the working folder
        EnterFolder,  // path: the working folder
        ReadDefaults, // path: the folder of the default files
        CopyDefault,  // path: the default file that could not be copied
        Home,         // path: the home folder, empty, relative or missing
    };
    Step step;
    std::filesystem::path path;
    std::error_code reason;
};

// Makes folder, with its missing parents, makes it the process's working
// folder and copies into it each regular file of defaults (links followed)
// whose name it has no entry for, not even a link that leads nowhere. Each
// copy is written whole and flushed under a hidden temporary name that is
// created anew (never a name that exists, never through a link), and then
// put under its own name by a rename that fails rather than replace an
// entry that appeared meanwhile; a copy that fails leaves nothing behind.
// Leftover temporaries of a copy cut short are removed first. A link on the
// way to folder is followed only where the kernel's protected_symlinks rule
// would follow it (permission_denied otherwise, nothing made). Returns
// std::nullopt when all that succeeded, else the first failure, after which
// the working folder may have changed, some defaults may be in place, and
// the folders made for it are removed again where they are empty.
std::optional<FolderFailure> EnterWorkingFolder(const std::filesystem::path& folder,
                                                const std::filesystem::path& defaults);

// Refuses a home folder the menu start may not work under: empty, not
// absolute (invalid_argument) or not an existing folder, which is never made.
std::optional<FolderFailure> CheckHome(const std::filesystem::path& home);
