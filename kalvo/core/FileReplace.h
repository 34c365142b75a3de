#pragma once
// Replacing whole files so that a failure never leaves one half written: each
// new content is written beside its file and takes the file's place only when
// complete. Each platform has its own ReplaceFiles, in its own file
// (FileReplacePosix.cpp, with its in-place rewrite in FileRewriteInPlace.cpp;
// FileReplaceWindows.cpp); the build compiles the one of its platform. The
// naming of the temporary files and the removal of those a crash left behind
// are shared (FileReplace.cpp).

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
// it as it was), then it is written from the start, cut to its new size and
// flushed when its turn comes to be replaced. Only a crash or an I/O error
// during that write can leave such a target partly rewritten. Other failures throw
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
