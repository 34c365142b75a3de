#pragma once
// Harness shared by Kalvo's tests, without Qt: named table rows (testing/NamedRows.h) and an idle
// child (TestSupport.cpp); on POSIX a child run as an unprivileged user and a small disk
// (TestSupportPosix.cpp, testing/ForkedChild.h).

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The named rows of case tables under Kalvo's names: `using kalvo_test::PrintTo;` beside the rows.
namespace kalvo_test {
using case_table::NamedRow;
using case_table::PrintTo;
using case_table::RowName;
} // namespace kalvo_test

// This process's number (its pid).
std::uint32_t ThisProcessNumber();

// How filling a disk up ended: the bytes written, and the refused write's error (0: none refused).
struct DiskFill {
    std::uintmax_t bytes = 0;
    int error = 0;
};

// Writes the new file `filler` until its disk takes no more, in blocks and
// then byte by byte, so that not one byte is left; stops after `most` bytes,
// when the disk does not fill up. The file stays for the caller.
DiskFill FillDisk(const std::filesystem::path& filler, std::uintmax_t most);

// A child process idle until End(), after which its number is a gone process's; the constructor
// throws std::runtime_error when the child cannot be started.
class IdleChild {
public:
    IdleChild();
    IdleChild(const IdleChild&) = delete;
    IdleChild& operator=(const IdleChild&) = delete;
    ~IdleChild() { End(); }

    std::uint32_t Number() const { return m_number; }
    // Ends the child and waits until it is gone; nothing the second time.
    void End();

private:
    std::uint32_t m_number = 0;
    [[maybe_unused]] void* m_handle = nullptr; // Windows: the child's process handle (unused on POSIX)
    bool m_running = false;
};

// How work run as the unprivileged user ended: what it returned, or why it could not run here.
struct UnprivilegedRun {
    int code = -1; // -1: the child ended abnormally
    std::string skipReason{};
};

// Runs work in a forked child turned gid and uid 65534 ("nobody", no supplementary groups), so that
// permissions hold even for the superuser: work's 0..99 is the exit code, an exception gives 100; a
// child that cannot reach folder, or a machine refusing the switch, gives a skipReason instead.
UnprivilegedRun RunAsUnprivilegedUser(const std::filesystem::path& folder, const std::function<int()>& work);

// Runs work where the permission bits hold: in this process when it is not
// the superuser's, else through RunAsUnprivilegedUser.
UnprivilegedRun RunWherePermissionsHold(const std::filesystem::path& folder, const std::function<int()>& work);

// While it lives, a superuser's process runs as effective uid and gid 65534, so that permission bits
// hold for code that must run in this process (the windows); nothing for another user.
class UnprivilegedScope {
public:
    UnprivilegedScope();
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;
    ~UnprivilegedScope();

    // Not empty when the machine refused the switch.
    const std::string& SkipReason() const { return m_skipReason; }

private:
    bool m_switched = false;
    std::string m_skipReason;
};

// A small tmpfs, so that a full disk and a read-only folder are real, for the superuser too.
class SmallDisk {
public:
    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { Unmount(); }

    static long PageSize();

    // Mounts a tmpfs of `pages` memory pages on the new folder `at`; on refusal, the reason.
    std::optional<std::string> Mount(const std::filesystem::path& at, long pages);

    // Unmounts the disk (stepping out of it when it is the working folder), if one is mounted.
    void Unmount();

    // Mounts the disk again read-only, or writable.
    void Remount(bool readOnly);

    // Fills the disk up with the file FillerName, then gives `pages` pages back (0 leaves it full).
    void FillLeaving(long pages);
    void RemoveFiller();

    static constexpr const char* FillerName = "filler";

private:
    std::filesystem::path m_at;
    long m_pages = 0;
};
