// Compares the order box's parse with a deliberately naive reading of the
// same rules: same accept/reject decision and the same value on every input.
#include "NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

std::optional<std::int32_t> referenceParse(std::string_view s)
{
    if (s.size() > 255)
        return std::nullopt;
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < s.size() && s[i] == '%') {
        base = 2;
        ++i;
    } else if (i < s.size() && s[i] == '&') {
        base = 8;
        ++i;
    }
    if (i == s.size())
        return std::nullopt;
    // Digits, counted with a saturating magnitude far beyond 32 bits.
    std::uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int d = digitValue(s[i]);
        if (d >= base)
            return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > (std::uint64_t{1} << 40))
            magnitude = std::uint64_t{1} << 40;
    }
    if (base == 10) {
        const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude);
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (magnitude > 0xFFFFFFFFu)
        return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ParseOrderText(text) != referenceParse(text))
        std::abort();
    return 0;
}
