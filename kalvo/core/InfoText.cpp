#include "InfoText.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut short by the end of the text.
bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t follow = 0;
        std::uint32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            cp = lead & 0x07u;
        } else {
            return false;
        }
        if (s.size() - i <= follow)
            return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0u) != 0x80u)
                return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if ((follow == 2 && cp < 0x800) || (follow == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += follow + 1;
    }
    return true;
}

bool HasNonAscii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// Cuts the text at the first zero byte, drops a leading byte-order mark and
// decides the encoding of what is left.
InfoEncoding TrimAndDetect(std::string_view& text)
{
    text = text.substr(0, text.find('\0'));
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        text.remove_prefix(kUtf8Bom.size());
        return InfoEncoding::Utf8;
    }
    // Pure ASCII reads the same either way; it stays with the program's own
    // code page.
    return HasNonAscii(text) && IsValidUtf8(text) ? InfoEncoding::Utf8 : InfoEncoding::Cp1250;
}

} // namespace

InfoLines SplitInfoText(std::string_view bytes)
{
    InfoLines result;
    result.encoding = TrimAndDetect(bytes);
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        result.lines.emplace_back(bytes.substr(start, i - start));
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // A last line without a line end is still a line.
    if (start < bytes.size())
        result.lines.emplace_back(bytes.substr(start));
    return result;
}

InfoText JoinInfoText(std::string bytes)
{
    std::string_view text = bytes;
    InfoText result;
    result.encoding = TrimAndDetect(text);
    const std::size_t begin = static_cast<std::size_t>(text.data() - bytes.data());
    const std::size_t end = begin + text.size();

    // Every line end becomes one LF; the write position never passes the read
    // position, so the bytes can be rewritten where they stand.
    std::size_t out = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            bytes[out++] = '\n';
            if (i + 1 < end && bytes[i + 1] == '\n')
                ++i;
        } else {
            bytes[out++] = c;
        }
    }
    if (out > 0 && bytes[out - 1] == '\n')
        --out; // a line end at the very end adds no empty line
    bytes.resize(out);
    result.text = std::move(bytes);
    return result;
}
