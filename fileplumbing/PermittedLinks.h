#pragma once
// POSIX: a path's links followed only where the kernel would follow them.

#include <filesystem>
#include <system_error>

// Where FollowPermittedLinks ended.
struct FollowedPath {
    std::filesystem::path path{}; // resolved, from the first entry lstat could not read on as written
    int unread = 0;               // lstat's errno there (ENOENT: missing), 0 when every entry was read
    std::error_code refusal{};    // permission_denied, too many links, an unreadable link or no working folder
};

// Follows each link of path (made absolute) that the protected_symlinks rule
// permits, stopping at the first entry that is refused or cannot be read.
FollowedPath FollowPermittedLinks(const std::filesystem::path& path);
