#pragma once
// The platform's part of WorkingFolder.h: one copy that never replaces.

#include <filesystem>
#include <string>
#include <system_error>

// Copies the file source into the working folder as name, through a hidden
// temporary of its own there that is created exclusively and removed again
// on failure; fails (with the entry left as it is) when name exists by the
// time the copy is put in place. An empty error code on success.
std::error_code CopyAsNewFile(const std::filesystem::path& source, const std::string& name);
