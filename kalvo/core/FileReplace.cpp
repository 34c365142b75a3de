// What the platforms' ReplaceFiles share: the temporary files' names, and the
// removal of those a crash left behind.
#include "FileReplace.h"

#include "FileReplacePlatform.h"

#include <charconv>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A number as TemporaryFileName writes it: decimal digits without a leading
// zero (other than "0" itself) that fit in 32 bits, and nothing else.
std::optional<std::uint32_t> plainNumber(std::string_view text)
{
    if (text.empty() || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The process number in name when name is a temporary file of targetName.
std::optional<std::uint32_t> processOfTemporary(std::string_view name, std::string_view targetName)
{
    const std::string_view suffix = ".tmp";
    if (name.size() < targetName.size() + 2 + suffix.size() || name.front() != '.'
        || name.substr(1, targetName.size()) != targetName || name[1 + targetName.size()] != '.'
        || !name.ends_with(suffix))
        return std::nullopt;
    const std::string_view numbers =
        name.substr(targetName.size() + 2, name.size() - targetName.size() - 2 - suffix.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::uint32_t> process = plainNumber(numbers.substr(0, dash));
    if (!process || *process == 0 || !plainNumber(numbers.substr(dash + 1)))
        return std::nullopt;
    return process;
}

} // namespace

std::filesystem::path TemporaryFileName(const std::filesystem::path& targetName, std::uint32_t process,
                                        std::uint32_t serial)
{
    // Joined as paths, so that a wide Windows name is kept as it is.
    std::filesystem::path name(".");
    name += targetName;
    // One piece at a time: GCC 12 warns (-Wrestrict) about a chain of
    // string concatenations here at -O3, wrongly.
    name += ".";
    name += std::to_string(process);
    name += "-";
    name += std::to_string(serial);
    name += ".tmp";
    return name;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::span<const std::string> targetNames)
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
        std::optional<std::uint32_t> process;
        for (const std::string& target : targetNames) {
            if ((process = processOfTemporary(name, target)))
                break;
        }
        // symlink_status: a link is never followed, let alone removed.
        if (!process || !std::filesystem::is_regular_file(entry.symlink_status(error)))
            continue;
        if (*process == self || ProcessIsGone(*process))
            std::filesystem::remove(entry.path(), error);
    }
}
