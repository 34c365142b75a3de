#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

// Copies source into the working folder as name through a hidden temporary; std::errc::file_exists if name exists.
std::error_code CopyAsNewFile(const std::filesystem::path& source, const std::filesystem::path& name);

// ".<name>.<process>-<attempt>.kalvo-grevan.partial", numbers in plain decimal.
std::filesystem::path TemporaryName(const std::filesystem::path& name, unsigned process, int attempt);

// Removes name's temporaries (TemporaryName's form, or a plain ".partial") whose process is gone or is this one.
void RemoveLeftoverCopies(const std::filesystem::path& name);

// permission_denied where reaching folder follows a link the protected_symlinks rule refuses; never on Windows.
std::error_code CheckLinks(const std::filesystem::path& folder);

// How many temporary names a copy tries.
inline constexpr int TemporaryAttempts = 100;

// The process number in a temporary's file name for name, if it is one.
std::optional<unsigned> ProcessOfTemporary(std::string_view fileName, std::string_view name);
