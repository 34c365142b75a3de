#pragma once
// The hidden temporary's name a file is written under beside its target.

#include <cstdint>
#include <filesystem>
#include <string_view>

// "." + name + "." + process + "-" + serial + mark, the numbers in plain
// decimal; a wide Windows name is kept as it is.
std::filesystem::path HiddenTemporaryName(const std::filesystem::path& name, std::uint32_t process,
                                          std::uint32_t serial, std::string_view mark);
