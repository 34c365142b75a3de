#pragma once
// Texts of numbers for Kalvo's windows, and the parse of the order box.
// Locale-independent: the caller passes the decimal separator it read once at
// start-up.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Parses the order box's text as a signed 32-bit integer: leading spaces and
// tabs, an optional "+" or "-", an optional base prefix ("$", "0x", "0X" for
// 16, "%" for 2, "&" for 8), then one or more digits up to the end of the text.
// Decimal numbers must lie in the 32-bit range; other bases may use all 32 bits
// (taken as signed). Texts longer than 255 characters fail. Returns nothing
// when the text does not parse; the range 1..10 is the caller's test.
std::optional<std::int32_t> ParseOrderText(std::string_view text);

// Plain decimal digits, "-" for a negative value, no grouping.
std::string DecimalText(std::int64_t value);

// Fixed notation with 15 decimals, trailing zeros removed and the separator
// too when no decimal is left: 0.5 -> "0,5", 3.0 -> "3" with ",". The
// separator is text (UTF-8), written as given. Infinities and NaN come out as
// "inf", "-inf" and "nan".
std::string FloatText(double value, const std::string& decimalSeparator);
