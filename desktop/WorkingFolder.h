#pragma once
// The working folder of a menu start: made when missing, given the default
// data files it lacks, nothing in it ever replaced or removed. No Qt.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// name inside documents when that is an absolute path of an existing folder
// (documents may be empty), otherwise inside home.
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

// Makes folder (with parents), enters it and copies in each default it has
// no entry of that name for, never replacing; std::nullopt on success, else
// the first failure (the rules of the copies and links: WorkingFolder.cpp).
std::optional<FolderFailure> EnterWorkingFolder(const std::filesystem::path& folder,
                                                const std::filesystem::path& defaults);

// Refuses a home that is empty, not absolute (invalid_argument) or no
// existing folder.
std::optional<FolderFailure> CheckHome(const std::filesystem::path& home);
