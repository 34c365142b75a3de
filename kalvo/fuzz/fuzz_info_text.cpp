// Feeds any bytes to the help file's reader and checks what it returns
// against a plain reading of the rules: the text stops at the first zero
// byte, lines end at CR LF, CR or LF, a final line end adds no empty line, and
// UTF-8 is chosen only for a byte-order mark or valid non-ASCII UTF-8; and
// the joined text the window shows holds the same lines.
#include "InfoText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool validUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        if (i + n >= s.size())
            return false; // sequence cut short
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const InfoLines got = SplitInfoText(bytes);

    std::string_view text = bytes.substr(0, bytes.find('\0'));
    const bool bom = text.substr(0, 3) == "\xEF\xBB\xBF";
    if (bom)
        text.remove_prefix(3);
    bool nonAscii = false;
    for (const char c : text)
        nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
    const InfoEncoding encoding
        = (bom || (nonAscii && validUtf8(text))) ? InfoEncoding::Utf8 : InfoEncoding::Cp1250;

    std::vector<std::string> lines;
    std::string current;
    bool open = false; // a line has started and has not ended yet
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
            open = true;
        }
    }
    if (open)
        lines.push_back(current);

    if (got.encoding != encoding || got.lines != lines)
        std::abort();

    // The joined form the window shows: the same lines, joined by LF, as long
    // as the text stays within the limits.
    if (text.size() < kInfoLimits.bytes && lines.size() <= kInfoLimits.lines) {
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                joined += '\n';
            joined += lines[i];
        }
        const InfoText whole = JoinInfoText(std::string(bytes));
        if (whole.truncated || whole.encoding != encoding || whole.text != joined)
            std::abort();
    }
    return 0;
}
