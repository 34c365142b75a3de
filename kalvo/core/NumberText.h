#pragma once
// Every text of a number that Kalvo writes, on screen and in its files, and
// the parse of the order box. Locale-independent: the caller passes the
// decimal separator (the one read once at start-up, or "." for the files).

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

// value in fixed notation with `decimals` decimals (0..60), exactly rounded,
// with decimalSeparator (UTF-8 text) in place of the point: 3.3291 -> "3,329"
// for 3 decimals and ",". A negative value keeps its "-"; no decimals, no
// separator.
std::string FixedText(double value, int decimals, const std::string& decimalSeparator);
