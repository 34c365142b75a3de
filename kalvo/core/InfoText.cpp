#include "InfoText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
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
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

// The manual's rules (docs/kalvo.md, the help file) and their finer points: a
// leading UTF-8 byte-order mark is dropped but counts towards limits.bytes,
// within which a kept line must end, its line end not needed; a final line
// end adds no empty line; a first line longer than limits.bytes leaves none;
// the kept lines are joined by LF, in place, so a large file costs no second
// copy. The limits exist because a memo costs a few hundred bytes per line
// and lays out every line's glyphs: a huge file (or one of millions of empty
// lines) would take gigabytes and minutes to show.
InfoText JoinInfoText(std::string bytes, InfoLimits limits)
{
    InfoText result;
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    const bool bom = std::string_view(bytes).starts_with(kUtf8Bom);

    // Each kept line moves forward to the write position, after one LF when
    // it is not the first; the write position never passes the read
    // position, so the bytes can be rewritten where they stand.
    std::size_t out = 0;
    std::size_t begin = bom ? kUtf8Bom.size() : 0;
    while (begin < bytes.size()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", begin), bytes.size());
        if (end > limits.bytes || result.lines == limits.lines) {
            result.truncated = true;
            break;
        }
        if (result.lines > 0)
            bytes[out++] = '\n';
        if (out < begin)
            std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                      bytes.begin() + static_cast<std::ptrdiff_t>(end),
                      bytes.begin() + static_cast<std::ptrdiff_t>(out));
        out += end - begin;
        ++result.lines;
        const bool crLf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        begin = end + (crLf ? 2 : 1);
    }
    bytes.resize(out);

    // Line ends are ASCII, so the joined lines are valid UTF-8 exactly when
    // the kept lines of the file are.
    result.encoding = bom || (HasNonAscii(bytes) && IsValidUtf8(bytes)) ? InfoEncoding::Utf8 : InfoEncoding::Cp1250;
    result.text = std::move(bytes);
    return result;
}
