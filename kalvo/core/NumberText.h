#pragma once
// Every text of a number that Kalvo writes and the parse of the order box; the caller gives the separator (UTF-8).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The order box's text as a signed 32-bit integer (the accepted forms: NumberText.cpp); nothing when it does not parse.
std::optional<std::int32_t> ParseOrderText(std::string_view text);

// Plain decimal digits, "-" for a negative value, no grouping.
std::string DecimalText(std::int64_t value);

// Fixed notation, 15 decimals less trailing zeros and a bare separator: 0.5 -> "0,5", 3.0 -> "3"; "inf", "-inf", "nan".
std::string FloatText(double value, const std::string& decimalSeparator);

// value with `decimals` (0..60) exactly rounded decimals: 3.3291 -> "3,329" for 3 and ","; for 0, no separator.
std::string FixedText(double value, int decimals, const std::string& decimalSeparator);
