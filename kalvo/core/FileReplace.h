#pragma once
// Replacing whole files so that a failure never leaves one half written (platform steps: FileReplacePlatform.h).

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

// A file could not be written; what() is the short English message the user sees ("Access denied", "Disk Full").
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One file to replace and the whole content it is to hold.
struct FileReplacement {
    std::filesystem::path target;
    std::string content;
};

// Gives every target its content, all or none, or throws FileWriteError (the rules: docs/kalvo.md, FileReplace.cpp).
void ReplaceFiles(std::span<const FileReplacement> files);

// "." + targetName + "." + process + "-" + serial + ".kalvo.tmp", plain decimals: a temporary's name.
std::filesystem::path TemporaryFileName(const std::filesystem::path& targetName, std::uint32_t process,
                                        std::uint32_t serial);

// Removes folder's temporaries of targetNames (TemporaryFileName's or a plain ".tmp") whose process is gone;
// call it before this process replaces a file there.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::span<const std::string> targetNames);

// The same for the temporary files of any target name, of the marked naming only.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Completes every in-place rewrite a crash cut short, from its journal (a torn one is dropped); nothing on Windows.
void FinishInterruptedRewrites() noexcept;
