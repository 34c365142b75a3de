#include "TemporaryName.h"

#include <string>

std::filesystem::path HiddenTemporaryName(const std::filesystem::path& name, std::uint32_t process,
                                          std::uint32_t serial, std::string_view mark)
{
    // Joined as paths, so that a wide Windows name is kept as it is.
    std::filesystem::path temporary(".");
    temporary += name;
    // One piece at a time: GCC 12 warns (-Wrestrict) about a chain of
    // string concatenations here at -O3, wrongly.
    temporary += ".";
    temporary += std::to_string(process);
    temporary += "-";
    temporary += std::to_string(serial);
    temporary += std::string(mark);
    return temporary;
}
