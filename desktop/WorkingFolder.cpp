#include "WorkingFolder.h"

#include "WorkingFolderPlatform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fs = std::filesystem;

fs::path MenuWorkingFolder(const fs::path& documents, const fs::path& home, const fs::path& name)
{
    std::error_code error;
    const bool useDocuments = documents.is_absolute() && fs::is_directory(documents, error);
    return (useDocuments ? documents : home) / name;
}

std::optional<FolderFailure> EnterWorkingFolder(const fs::path& folder, const fs::path& defaults)
{
    using Step = FolderFailure::Step;
    std::error_code error;
    // create_directories is content with an existing folder and fails on
    // anything else in its place.
    fs::create_directories(folder, error);
    if (error)
        return FolderFailure{Step::MakeFolder, folder, error};
    fs::current_path(folder, error);
    if (error)
        return FolderFailure{Step::EnterFolder, folder, error};

    // The names first, in a fixed order, so that a failure names the same
    // file every time.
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

fs::path TemporaryName(const fs::path& name, int attempt)
{
    fs::path temporary(".");
    temporary += name.native();
    if (attempt > 0)
        temporary += "." + std::to_string(attempt);
    temporary += ".partial";
    return temporary;
}
