#pragma once
// The platform's part of WorkingFolder.h: one copy that never replaces.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

// Copies the file source into the working folder as name (a file name
// without a folder), through a hidden temporary of its own there that is
// created exclusively and removed again on failure; fails with
// std::errc::file_exists, the entry left as it is, when name exists by the
// time the copy is put in place. An empty error code on success.
std::error_code CopyAsNewFile(const std::filesystem::path& source, const std::filesystem::path& name);

// The name of the attempt-th temporary for name in process `process`:
// ".<name>.<process>-<attempt>.partial", numbers in plain decimal.
std::filesystem::path TemporaryName(const std::filesystem::path& name, unsigned process, int attempt);

// Removes the temporaries for name in the working folder that a copy cut
// short left behind: regular files of exactly TemporaryName's form whose
// process is gone (or is this one, before it copies), never a link.
void RemoveLeftoverCopies(const std::filesystem::path& name);

// Fails with permission_denied where reaching folder would follow a link
// the kernel's protected_symlinks rule refuses: one inside a sticky folder
// that everyone may write, owned neither by the user nor by the folder's
// owner. Nothing on Windows.
std::error_code CheckLinks(const std::filesystem::path& folder);

// How many temporary names a copy tries before it gives up.
inline constexpr int TemporaryAttempts = 100;

// The process number in a temporary's file name for name, if it is one.
std::optional<unsigned> ProcessOfTemporary(std::string_view fileName, std::string_view name);
