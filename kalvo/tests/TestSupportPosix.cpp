// The POSIX-only harness: a child process as uid 65534 (ForkedChild.h) and a
// small tmpfs.
#include "TestSupport.h"

#include "ForkedChild.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Exit codes of the child beyond the work's own 0..99.
constexpr int WorkThrew = 100;
// Outside work's 0..99 like WorkThrew, but never handed to the caller as a code:
// RunAsUnprivilegedUser turns it into a skipReason.
constexpr int CannotReachFolder = 102;

} // namespace

UnprivilegedRun RunWherePermissionsHold(const fs::path& folder, const std::function<int()>& work)
{
    // Run in this process, work's exceptions reach the caller and its changes to memory stay; in
    // the forked child an exception becomes 100 and such changes are lost.
    if (::geteuid() != 0)
        return {.code = work()};
    return RunAsUnprivilegedUser(folder, work);
}

UnprivilegedRun RunAsUnprivilegedUser(const fs::path& folder, const std::function<int()>& work)
{
    const ForkedEnd end = RunForked(ChildUser::Nobody, 0, [&](int) {
        struct stat st {};
        // Asked after the switch of user, so it fails when a parent folder cannot be entered by
        // uid 65534.
        if (::stat(folder.c_str(), &st) != 0)
            return CannotReachFolder;
        try {
            return work();
        } catch (...) {
            return WorkThrew;
        }
    });
    if (end.refused)
        return {.skipReason = "this machine refuses to switch to uid/gid 65534"};
    // The defaults stand: code -1 with an empty skipReason, so a crash is not taken for a skip.
    if (end.signal != 0 || end.code < 0)
        return {};
    if (end.code == CannotReachFolder)
        return {.skipReason =
                    "uid 65534 cannot reach " + folder.string() + "; set TMPDIR to a folder others may enter"};
    return {.code = end.code};
}

UnprivilegedScope::UnprivilegedScope()
{
    if (::geteuid() != 0)
        return;
    // The group first: without root no group can be chosen any more.
    if (::setegid(65534) != 0 || ::seteuid(65534) != 0) {
        // The error text is taken before setegid, which may overwrite errno. When only seteuid
        // failed, the group has already changed and is put back here.
        m_skipReason = std::string("this machine refuses to switch to uid/gid 65534: ") + std::strerror(errno);
        [[maybe_unused]] const int back = ::setegid(0);
        return;
    }
    m_switched = true;
}

UnprivilegedScope::~UnprivilegedScope()
{
    if (!m_switched)
        return;
    // The saved user is still root, so both come back.
    if (::seteuid(0) != 0 || ::setegid(0) != 0)
        std::abort();
}

long SmallDisk::PageSize()
{
    return ::sysconf(_SC_PAGESIZE);
}

std::optional<std::string> SmallDisk::Mount(const fs::path& at, long pages)
{
    fs::create_directory(at);
    const std::string options = "size=" + std::to_string(pages * PageSize());
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string(std::strerror(errno));
    // Set only once the mount has succeeded, since a non-empty m_at is what makes Unmount act.
    m_at = at;
    m_pages = pages;
    return std::nullopt;
}

void SmallDisk::Unmount()
{
    if (m_at.empty())
        return;
    // Unmount also runs from the destructor, so the filesystem calls report errors here instead of
    // throwing.
    std::error_code ignored;
    if (fs::equivalent(fs::current_path(ignored), m_at, ignored))
        fs::current_path(m_at.parent_path(), ignored);
    ::umount2(m_at.c_str(), MNT_DETACH);
    m_at.clear();
}

void SmallDisk::Remount(bool readOnly)
{
    // Without MS_RDONLY the remount makes the disk writable again.
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    ASSERT_EQ(::mount(nullptr, m_at.c_str(), nullptr, flags, nullptr), 0) << std::strerror(errno);
}

void SmallDisk::FillLeaving(long pages)
{
    const fs::path filler = m_at / FillerName;
    // More than the whole disk would mean that its size does not hold.
    const auto most = static_cast<std::uintmax_t>(m_pages + 1) * static_cast<std::uintmax_t>(PageSize());
    const DiskFill fill = FillDisk(filler, most);
    ASSERT_LE(fill.bytes, most) << "the small disk never filled up";
    // Stopping at most without a refused write leaves error 0 and fails here.
    ASSERT_EQ(fill.error, ENOSPC) << std::strerror(fill.error);
    const auto given = static_cast<std::uintmax_t>(pages) * static_cast<std::uintmax_t>(PageSize());
    // The subtraction below is unsigned and would wrap if more were given back than was written.
    ASSERT_GE(fill.bytes, given) << "the disk held only " << fill.bytes << " bytes of filler";
    std::error_code error;
    // With pages of 4096 bytes, 16384 written and 1 page to give back, the filler shrinks to
    // 12288.
    fs::resize_file(filler, fill.bytes - given, error);
    ASSERT_FALSE(error) << error.message();
}

void SmallDisk::RemoveFiller()
{
    // Fails when there is no filler to remove.
    ASSERT_TRUE(fs::remove(m_at / FillerName));
}
