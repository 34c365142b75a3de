#pragma once
// Replacing whole files so that a failure never leaves one half written, over
// each platform's steps (FileReplacePlatform.h).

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

// Gives every target its content, each either as it was or complete, none
// changed before all are written beside their targets; throws FileWriteError
// (the rules, links and in-place rewrites: docs/kalvo.md, FileReplace.cpp).
void ReplaceFiles(std::span<const FileReplacement> files);

// The serial-th temporary name process `process` gives targetName:
// "." + targetName + "." + process + "-" + serial + ".kalvo.tmp", plain decimals.
std::filesystem::path TemporaryFileName(const std::filesystem::path& targetName, std::uint32_t process,
                                        std::uint32_t serial);

// Removes from folder the regular files of exactly TemporaryFileName's naming,
// or that name ending in ".tmp" alone (an earlier version's), for one of
// targetNames whose process is gone; call it before this process replaces a
// file there. What cannot be removed or read is left as it is.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::span<const std::string> targetNames);

// The same for the temporary files of any target name, of the marked naming only.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Completes every in-place rewrite a crash cut short, from its journal
// (FileJournalPosix.cpp); a torn journal or one of another file is dropped.
// Nothing on Windows.
void FinishInterruptedRewrites() noexcept;
