#include "PermittedLinks.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Whether the kernel's protected_symlinks rule lets this process follow the
// link `link` (its lstat) inside the folder `folder`: not inside a sticky
// folder that everyone may write, unless the link is the user's or the
// folder owner's.
bool MayFollow(const struct stat& link, const fs::path& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return false;
    const bool shared = (st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

// What the link `link` (of lstat `st`) says, into text; 0, or readlink's
// errno.
int ReadLink(const fs::path& link, const struct stat& st, fs::path& text)
{
    // Its size as lstat gives it, or PATH_MAX where that is 0 (links that
    // the kernel makes up, as in /proc), and one more.
    std::vector<char> buffer(static_cast<std::size_t>(std::max<off_t>(st.st_size, PATH_MAX)) + 1);
    const ssize_t size = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (size < 0)
        return errno;
    text = std::string(buffer.data(), static_cast<std::size_t>(size));
    return 0;
}

// Puts the components of path at the front of rest, to be walked next.
void PushComponents(std::deque<fs::path>& rest, const fs::path& path)
{
    const fs::path parts = path.relative_path();
    rest.insert(rest.begin(), parts.begin(), parts.end());
}

} // namespace

FollowedPath FollowPermittedLinks(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = path.is_absolute() ? path : fs::current_path(error) / path;
    if (error)
        return {.refusal = error};
    std::deque<fs::path> rest;
    PushComponents(rest, absolute);
    fs::path done = absolute.root_path();
    for (int links = 0; !rest.empty();) {
        const fs::path part = rest.front();
        rest.pop_front();
        if (part == "." || part.empty())
            continue;
        if (part == "..") {
            done = done.parent_path();
            continue;
        }
        const fs::path next = done / part;
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0) {
            // The rest as written: nothing beyond a missing entry can be a
            // link yet.
            const int unread = errno;
            FollowedPath stopped{.path = next, .unread = unread};
            for (const fs::path& other : rest)
                stopped.path /= other;
            return stopped;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        if (++links > 40)
            return {.refusal = std::make_error_code(std::errc::too_many_symbolic_link_levels)};
        if (!MayFollow(st, done))
            return {.refusal = std::make_error_code(std::errc::permission_denied)};
        fs::path linked;
        if (const int unreadable = ReadLink(next, st, linked); unreadable != 0)
            return {.refusal = {unreadable, std::generic_category()}};
        if (linked.is_absolute())
            done = linked.root_path();
        PushComponents(rest, linked);
    }
    return {.path = done};
}
