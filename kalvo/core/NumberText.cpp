#include "NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <limits>

namespace {

constexpr std::size_t MaxOrderTextLength = 255;

// Value of c as a digit of any base up to 16; 16 or more when it is none.
unsigned digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return 16;
}

} // namespace

// Parses the order box's text as a signed 32-bit integer: leading spaces and
// tabs, an optional "+" or "-", an optional base prefix ("$", "0x", "0X" for
// 16, "%" for 2, "&" for 8), then one or more digits up to the end of the text.
// Decimal numbers must lie in the 32-bit range; other bases may use all 32 bits
// (taken as signed). Texts longer than 255 characters fail. Returns nothing
// when the text does not parse; the range 1..10 is the caller's test.
std::optional<std::int32_t> ParseOrderText(std::string_view text)
{
    if (text.size() > MaxOrderTextLength)
        return std::nullopt;

    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    unsigned base = 10;
    const std::string_view rest = text.substr(i);
    if (rest.starts_with('$')) {
        base = 16;
        i += 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        i += 2;
    } else if (rest.starts_with('%')) {
        base = 2;
        i += 1;
    } else if (rest.starts_with('&')) {
        base = 8;
        i += 1;
    }

    if (i == text.size())
        return std::nullopt;

    // Decimal allows magnitudes up to 2^31 (only with "-"); the other bases
    // allow any 32-bit pattern. Leading zeros never grow the magnitude, so
    // stopping as soon as it passes the limit is exact.
    const std::uint64_t limit = base == 10 ? (negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)
                                           : std::numeric_limits<std::uint32_t>::max();
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const unsigned d = digitValue(text[i]);
        if (d >= base)
            return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return std::nullopt;
    }

    // The sign negates in 32-bit two's complement, so "-$80000000" and
    // "-2147483648" both give the smallest value and "-$FFFFFFFF" gives 1.
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::string DecimalText(std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The separator is text (UTF-8), written as given.
std::string FloatText(double value, const std::string& decimalSeparator)
{
    // Fixed notation of the largest double is 309 digits, a sign, the point
    // and 15 decimals.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 15);
    std::string text(buffer.data(), result.ptr);

    const auto point = text.find('.');
    if (point == std::string::npos)
        return text; // "inf" or "nan"
    const auto lastKept = text.find_last_not_of('0');
    text.erase(lastKept == point ? point : lastKept + 1);
    if (lastKept != point)
        text.replace(point, 1, decimalSeparator);
    return text;
}

// A negative value keeps its "-".
std::string FixedText(double value, int decimals, const std::string& decimalSeparator)
{
    // 309 digits before the point at most, a sign, the point and 60 decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, 60));
    std::string text(buffer.data(), result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}
