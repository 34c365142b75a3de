#include "WorkingFolder.h"

#include "TemporaryName.h"
#include "WorkingFolderPlatform.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

// documents counts as an existing folder with its links followed.
fs::path MenuWorkingFolder(const fs::path& documents, const fs::path& home, const fs::path& name)
{
    std::error_code error;
    const bool useDocuments = documents.is_absolute() && fs::is_directory(documents, error);
    return (useDocuments ? documents : home) / name;
}

// A missing home is never made.
std::optional<FolderFailure> CheckHome(const fs::path& home)
{
    using Step = FolderFailure::Step;
    if (home.empty() || !home.is_absolute())
        return FolderFailure{Step::Home, home, std::make_error_code(std::errc::invalid_argument)};
    std::error_code error;
    if (!fs::is_directory(home, error))
        return FolderFailure{Step::Home, home, error ? error : std::make_error_code(std::errc::not_a_directory)};
    return std::nullopt;
}

namespace {

// The outermost folder of path that is missing, which making path makes
// with all below it; empty when path exists.
fs::path FirstMissing(const fs::path& path)
{
    fs::path missing;
    std::error_code error;
    for (fs::path at = path; !at.empty() && !fs::exists(fs::symlink_status(at, error)); at = at.parent_path()) {
        missing = at;
        if (at == at.parent_path())
            break;
    }
    return missing;
}

// Removes the folders from folder up to made that making folder made, as
// long as each is empty.
void RemoveMadeFolders(const fs::path& folder, const fs::path& made)
{
    if (made.empty())
        return;
    std::error_code error;
    for (fs::path at = folder; fs::remove(at, error); at = at.parent_path()) {
        if (at == made)
            break;
    }
}

// Copies each regular file of defaults that the working folder has no
// entry of that name for.
std::optional<FolderFailure> CopyDefaults(const fs::path& defaults)
{
    using Step = FolderFailure::Step;
    // The names first, in a fixed order, so that a failure names the same
    // file every time.
    std::error_code error;
    std::vector<fs::path> files;
    fs::directory_iterator entries(defaults, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code kind;
        if (entries->is_regular_file(kind))
            files.push_back(entries->path());
    }
    if (error)
        return FolderFailure{Step::ReadDefaults, defaults, error};
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const fs::path name = file.filename();
        RemoveLeftoverCopies(name);
        // symlink_status, so that a link of that name counts even when it
        // leads nowhere: it is the user's, not ours to replace.
        const fs::file_status present = fs::symlink_status(name, error);
        if (fs::exists(present))
            continue;
        if (error && error != std::errc::no_such_file_or_directory)
            return FolderFailure{Step::CopyDefault, file, error};
        const std::error_code copyError = CopyAsNewFile(file, name);
        // An entry of that name that appeared while the copy was written is
        // the user's too.
        if (copyError && !(copyError == std::errc::file_exists && fs::exists(fs::symlink_status(name, error))))
            return FolderFailure{Step::CopyDefault, file, copyError};
    }
    return std::nullopt;
}

} // namespace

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
std::optional<FolderFailure> EnterWorkingFolder(const fs::path& folder, const fs::path& defaults)
{
    using Step = FolderFailure::Step;
    if (const std::error_code refused = CheckLinks(folder))
        return FolderFailure{Step::MakeFolder, folder, refused};
    const fs::path made = FirstMissing(folder);
    std::error_code error;
    // create_directories is content with an existing folder and fails on
    // anything else in its place.
    fs::create_directories(folder, error);
    if (error)
        return FolderFailure{Step::MakeFolder, folder, error};
    if (const std::error_code refused = CheckLinks(folder))
        error = refused;
    else
        fs::current_path(folder, error);
    std::optional<FolderFailure> failure;
    if (error)
        failure = FolderFailure{Step::EnterFolder, folder, error};
    else
        failure = CopyDefaults(defaults);
    // A folder made for nothing is not left behind.
    if (failure)
        RemoveMadeFolders(folder, made);
    return failure;
}

// The mark that ends the temporary copies' names, the two programs' alone;
// the plain ".partial" an earlier version used is still recognised, for the
// defaults' own names only.
constexpr std::string_view TemporaryMark = ".kalvo-grevan.partial";
constexpr std::string_view UnmarkedSuffix = ".partial";

fs::path TemporaryName(const fs::path& name, unsigned process, int attempt)
{
    return HiddenTemporaryName(name, process, static_cast<std::uint32_t>(attempt), TemporaryMark);
}

std::optional<unsigned> ProcessOfTemporary(std::string_view fileName, std::string_view name)
{
    const std::string_view suffix = fileName.ends_with(TemporaryMark) ? TemporaryMark : UnmarkedSuffix;
    if (fileName.size() <= name.size() + 2 + suffix.size() || fileName.front() != '.'
        || fileName.substr(1, name.size()) != name || fileName[name.size() + 1] != '.' || !fileName.ends_with(suffix))
        return std::nullopt;
    const std::string_view numbers =
        fileName.substr(name.size() + 2, fileName.size() - name.size() - 2 - suffix.size());
    const std::size_t dash = numbers.find('-');
    const auto plain = [](std::string_view digits) {
        return !digits.empty() && digits.size() <= 9 && (digits.size() == 1 || digits.front() != '0')
               && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !plain(numbers.substr(0, dash)) || !plain(numbers.substr(dash + 1)))
        return std::nullopt;
    const unsigned process = unsigned(std::stoul(std::string(numbers.substr(0, dash))));
    return process == 0 ? std::nullopt : std::optional(process);
}
