#pragma once
// Replacing whole files so that a failure never leaves one half written: each
// new content is written beside its file and takes the file's place only when
// complete. One ReplaceFiles (FileReplace.cpp) runs each platform's steps
// (FileReplacePosix.cpp, FileReplaceWindows.cpp); on POSIX a folder that
// refuses new files gets a journalled rewrite in place (FileRewriteInPlace.cpp).

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

// A file could not be written; what() is the short English message shown to
// the user ("Access denied", "Disk Full", ...).
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One file to replace and the whole content it is to hold.
struct FileReplacement {
    std::filesystem::path target;
    std::string content;
};

// Gives every target its content. All targets are checked, and every content
// is written, flushed to the disk and closed beside its target, before the
// first target is replaced; the targets are then replaced in the order given.
// So a refusal or a failed write leaves every target as it was, and in any
// case each target is either as it was or complete, with no temporary file
// left behind. Refused with "Access denied": a target that is a directory or
// other non-regular file, or whose write permission is off (also for the
// superuser), and a new file in a folder where no file can be created.
// On POSIX, where the folder refuses the temporary file but the target exists
// and may be written, the target is rewritten in place instead: its whole new size is
// reserved before any target is changed (a refusal is "Disk Full" and leaves
// it as it was), and when its turn comes its name and new content go to a
// journal in the user's own folder first (FinishInterruptedRewrites), so that
// a rewrite cut short is completed at the next start. A symbolic link is
// followed only where the kernel's protected_symlinks rule would follow it:
// not inside a sticky folder that everyone may write, unless the link is the
// user's or the folder owner's ("Access denied" otherwise). The leftover
// temporaries of the targets' folders (RemoveLeftoverTemporaries) are removed
// before anything is written. Other failures throw
// FileWriteError with "Disk Full" (a write that could not store everything),
// "Path not found" (no such folder) or another short cause such as
// "I/O error". A new file gets the permissions a plain create gives. On
// POSIX a replaced file keeps its permissions and, where allowed, its owner,
// and a symbolic link stays while the file it names is the one replaced; on
// Windows the read-only attribute is the permission that refuses, and links
// get no promise.
void ReplaceFiles(std::span<const FileReplacement> files);

// The name of the temporary file that process `process` gives the content of
// the file named targetName while replacing it, the serial-th it makes:
// "." + targetName + "." + process + "-" + serial + ".tmp", numbers in plain
// decimal.
std::filesystem::path TemporaryFileName(const std::filesystem::path& targetName, std::uint32_t process,
                                        std::uint32_t serial);

// Removes from folder the temporary files of exactly that naming, for one of
// targetNames, that a process which is gone left behind (a crash between
// writing and replacing): regular files only, never a link, a directory or a
// name that differs in any character. Those of a running process stay, but
// a name with this process's own number is taken as an earlier process's, so
// call this before this process replaces any file in folder. A file that
// cannot be removed, and a folder that cannot be read, are left as they are.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::span<const std::string> targetNames);

// The same for the temporary files of any target name.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Completes every in-place rewrite that a crash cut short, from its journal
// (in XDG_RUNTIME_DIR, else XDG_CACHE_HOME, else ~/.cache, in a folder
// "kalvo" only the user may enter): the file gets the journal's content
// again when it is still the same file (device and inode); a torn journal or
// one of another file is dropped and nothing else is touched. Journals of a
// rewrite still under way in another process are left to it. Nothing on
// Windows, which never rewrites in place.
void FinishInterruptedRewrites() noexcept;
