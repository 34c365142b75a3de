// Compares the order box's parse with a reading of the same rules written
// another way: one regular expression matches the whole text's shape (blanks,
// sign, a prefix and the digits its base allows), std::from_chars converts
// the digits, the decimal range is judged on the signed value, and the sign
// of another base negates modulo 2^32. Same accept/reject decision and the
// same value on every input.
#include "NumberText.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Groups: 1 sign, 2 hexadecimal digits (after "$", "0x" or "0X"), 3 binary
// (after "%"), 4 octal (after "&"), 5 decimal.
const std::regex Shape(R"([ \t]*([+-]?)(?:(?:\$|0[xX])([0-9A-Fa-f]+)|%([01]+)|&([0-7]+)|([0-9]+)))");

std::optional<std::int32_t> referenceParse(std::string_view s)
{
    if (s.size() > 255)
        return std::nullopt;
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(s.begin(), s.end(), match, Shape))
        return std::nullopt;
    const bool negative = match.str(1) == "-";

    if (match[5].matched) {
        // Decimal: the signed value itself must lie in the 32-bit range.
        const std::string digits = (negative ? "-" : "") + match.str(5);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size() || value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    }

    // Another base: any 32-bit pattern, taken as signed after the sign has
    // negated it modulo 2^32.
    const int base = match[2].matched ? 16 : match[3].matched ? 2 : 8;
    const std::string digits = match.str(base == 16 ? 2 : base == 2 ? 3 : 4);
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error != std::errc() || end != digits.data() + digits.size() || magnitude > 0xFFFFFFFFu)
        return std::nullopt;
    constexpr std::int64_t TwoTo32 = std::int64_t{1} << 32;
    std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    value = ((value % TwoTo32) + TwoTo32) % TwoTo32;
    if (value >= TwoTo32 / 2)
        value -= TwoTo32;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ParseOrderText(text) != referenceParse(text))
        std::abort();
    return 0;
}
