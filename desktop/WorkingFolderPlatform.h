#pragma once
// The platform's part of WorkingFolder.h: one copy that never replaces.

#include <filesystem>
#include <system_error>

// Copies the file source into the working folder as name (a file name
// without a folder), through a hidden temporary of its own there that is
// created exclusively and removed again on failure; fails with
// std::errc::file_exists, the entry left as it is, when name exists by the
// time the copy is put in place. An empty error code on success.
std::error_code CopyAsNewFile(const std::filesystem::path& source, const std::filesystem::path& name);

// The name of the attempt-th temporary for name: ".<name>.partial", then
// ".<name>.1.partial" and so on.
std::filesystem::path TemporaryName(const std::filesystem::path& name, int attempt);

// How many temporary names a copy tries before it gives up.
inline constexpr int TemporaryAttempts = 100;
