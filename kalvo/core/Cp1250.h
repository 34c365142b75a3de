#pragma once
// Code page 1250 (Central European) decoded by the program itself, so that
// the help text never depends on which codecs a Qt build carries.

#include <string>
#include <string_view>

// The UTF-16 text of bytes in code page 1250: ASCII as it is, each upper byte
// by Windows' table; the five bytes the code page leaves undefined (0x81,
// 0x83, 0x88, 0x90, 0x98) become the C1 controls of the same value, as
// Windows' own conversion and ICU decode them, so no byte is ever lost.
std::u16string DecodeCp1250(std::string_view bytes);
