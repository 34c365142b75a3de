// ReplaceFiles over the platform's steps (FileReplacePlatform.h), the
// temporary files' names, and the removal of those a crash left behind.
#include "FileReplace.h"

#include "FileReplacePlatform.h"
#include "TemporaryName.h"

#include <charconv>
#include <exception>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A number as TemporaryFileName writes it: decimal digits without a leading
// zero (other than "0" itself) that fit in 32 bits, and nothing else.
std::optional<std::uint32_t> PlainNumber(std::string_view text)
{
    if (text.empty() || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The mark that ends every temporary name TemporaryFileName makes, and no
// other program's: only names with it are this program's whatever their
// target. The unmarked ".tmp" form an earlier version gave its temporaries
// is recognised for the named targets alone.
constexpr std::string_view TemporaryMark = ".kalvo.tmp";
constexpr std::string_view UnmarkedSuffix = ".tmp";

// The target name and the process number in name when name is a temporary
// file as TemporaryFileName makes them: "." target "." process "-" serial
// mark, with a target name that is not empty (with the unmarked suffix too
// where unmarkedToo).
struct TemporaryParts {
    std::string_view targetName;
    std::uint32_t process;
};

std::optional<TemporaryParts> PartsOfTemporary(std::string_view name, bool unmarkedToo)
{
    std::string_view suffix = TemporaryMark;
    if (!name.ends_with(suffix) && unmarkedToo)
        suffix = UnmarkedSuffix;
    if (name.size() < 1 + suffix.size() || name.front() != '.' || !name.ends_with(suffix))
        return std::nullopt;
    const std::string_view body = name.substr(1, name.size() - 1 - suffix.size());
    const std::size_t dot = body.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string_view numbers = body.substr(dot + 1);
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::uint32_t> process = PlainNumber(numbers.substr(0, dash));
    if (!process || *process == 0 || !PlainNumber(numbers.substr(dash + 1)))
        return std::nullopt;
    return TemporaryParts{body.substr(0, dot), *process};
}

// Removes the leftovers in folder whose target name `wanted` accepts.
template <class Wanted>
void RemoveLeftovers(const std::filesystem::path& folder, bool unmarkedToo, Wanted wanted)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return;
    const std::uint32_t self = CurrentProcessNumber();
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error)
            return;
        const std::filesystem::directory_entry& entry = *entries;
        std::string name;
        try {
            name = entry.path().filename().string();
        } catch (const std::exception&) {
            continue; // a Windows name with no narrow form is none of ours
        }
        const std::optional<TemporaryParts> parts = PartsOfTemporary(name, unmarkedToo);
        // symlink_status: a link is never followed, let alone removed.
        if (!parts || !wanted(parts->targetName) || !std::filesystem::is_regular_file(entry.symlink_status(error)))
            continue;
        if (parts->process == self || ProcessIsGone(parts->process))
            std::filesystem::remove(entry.path(), error);
    }
}

// Removes folder's leftover temporaries of any name the first time a save
// goes there in this run: one scan per folder keeps a save cheap, and what
// a process that was running then leaves goes at a later run.
void RemoveLeftoversOnce(const std::filesystem::path& folder)
{
    static std::mutex guard;
    static std::set<std::filesystem::path> cleaned;
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(folder, error);
    if (error)
        whole = folder;
    {
        const std::lock_guard lock(guard);
        if (!cleaned.insert(whole.lexically_normal()).second)
            return;
    }
    RemoveLeftoverTemporaries(folder);
}

} // namespace

// ReplaceFiles gives every target its content. All targets are checked, and every content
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
// temporaries of the targets' folders (RemoveLeftoverTemporaries, this
// program's marked names only) are removed before anything is written, at
// the first save into each folder in a run. Other failures throw
// FileWriteError with "Disk Full" (a write that could not store everything),
// "Path not found" (no such folder) or another short cause such as
// "I/O error". A new file gets the permissions a plain create gives. On
// POSIX a replaced file keeps its permissions and, where allowed, its owner,
// and a symbolic link stays while the file it names is the one replaced; on
// Windows the read-only attribute is the permission that refuses, and links
// get no promise.
void ReplaceFiles(std::span<const FileReplacement> files)
{
    std::vector<PendingFile> pending;
    pending.reserve(files.size());
    for (const FileReplacement& file : files)
        pending.push_back({.target = file.target, .content = file.content});
    // Every file goes through each step before any file takes the next, so
    // that no target changes before all are known to be replaceable and all
    // content that can be written ahead is.
    try {
        for (PendingFile& file : pending)
            CheckTarget(file);
        // The leftovers of an earlier save into the same folders go first;
        // none of this process's own is under way between two calls.
        for (const PendingFile& file : pending)
            RemoveLeftoversOnce(file.target.has_parent_path() ? file.target.parent_path() : ".");
        for (PendingFile& file : pending)
            PrepareTarget(file);
        for (PendingFile& file : pending)
            WriteAhead(file);
        for (PendingFile& file : pending)
            PutInPlace(file);
    } catch (...) {
        for (PendingFile& file : pending)
            Discard(file);
        throw;
    }
}

std::filesystem::path TemporaryFileName(const std::filesystem::path& targetName, std::uint32_t process,
                                        std::uint32_t serial)
{
    return HiddenTemporaryName(targetName, process, serial, TemporaryMark);
}

// RemoveLeftoverTemporaries removes from folder the temporary files of exactly
// TemporaryFileName's naming (or its unmarked earlier form), for one of
// targetNames, that a process which is gone left behind (a crash between
// writing and replacing): regular files only, never a link, a directory or a
// name that differs in any character. Those of a running process stay, but
// a name with this process's own number is taken as an earlier process's, so
// call this before this process replaces any file in folder. A file that
// cannot be removed, and a folder that cannot be read, are left as they are.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::span<const std::string> targetNames)
{
    RemoveLeftovers(folder, true, [targetNames](std::string_view target) {
        for (const std::string& name : targetNames) {
            if (target == name)
                return true;
        }
        return false;
    });
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder)
{
    RemoveLeftovers(folder, false, [](std::string_view) { return true; });
}
