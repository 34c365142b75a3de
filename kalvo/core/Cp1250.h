#pragma once

#include <string>
#include <string_view>

// The UTF-16 text of bytes in code page 1250 (Windows' table); the five bytes it leaves undefined (0x81, 0x83, 0x88,
// 0x90, 0x98) become the C1 controls of the same value, so no byte is ever lost.
std::u16string DecodeCp1250(std::string_view bytes);
