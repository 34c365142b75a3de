#include "InfoText.h"

#include <algorithm>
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

InfoEncoding DetectWithoutBom(std::string_view text)
{
    // Pure ASCII reads the same either way; it stays with the program's own
    // code page.
    return HasNonAscii(text) && IsValidUtf8(text) ? InfoEncoding::Utf8 : InfoEncoding::Cp1250;
}

// Drops a leading byte-order mark and decides the encoding of what is left.
InfoEncoding Detect(std::string_view& text)
{
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        text.remove_prefix(kUtf8Bom.size());
        return InfoEncoding::Utf8;
    }
    return DetectWithoutBom(text);
}

// Cuts the text at the first zero byte, then as Detect.
InfoEncoding TrimAndDetect(std::string_view& text)
{
    text = text.substr(0, text.find('\0'));
    return Detect(text);
}

std::size_t Utf8SequenceLength(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// How many bytes at the end of s begin a UTF-8 sequence that the end cuts
// short (0 when none does).
std::size_t CutUtf8Tail(std::string_view s)
{
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto c = static_cast<unsigned char>(s[s.size() - back]);
        if ((c & 0xC0u) == 0x80u)
            continue; // a continuation byte: its lead lies further back
        return Utf8SequenceLength(c) > back ? back : 0;
    }
    return 0;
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

InfoText JoinInfoText(std::string bytes, InfoLimits limits)
{
    InfoText result;
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));

    std::size_t shown = bytes.size();  // bytes the text is made of
    std::size_t judged = bytes.size(); // bytes the encoding is judged on
    std::size_t cutTail = 0;           // first bytes of a letter the byte limit cuts
    if (bytes.size() > limits.bytes) {
        const std::string_view prefix = std::string_view(bytes).substr(0, limits.bytes);
        const std::string_view rest = std::string_view(bytes).substr(limits.bytes);
        shown = judged = limits.bytes;
        // Nothing is lost when all that follows is the end of the last line
        // (or the LF of its CR LF); after a line end, a further one would end
        // an empty line of its own.
        const char last = prefix.empty() ? '\0' : prefix.back();
        const bool onlyLastLineEnd = last == '\r' && rest[0] == '\n' ? rest == "\n"
            : last == '\r' || last == '\n'                         ? false
                                                                  : rest == "\r" || rest == "\n" || rest == "\r\n";
        if (!onlyLastLineEnd) {
            result.truncated = true;
            const std::size_t lastEnd = prefix.find_last_of("\r\n");
            if (rest[0] == '\r' || rest[0] == '\n') {
                // The last line ends right at the limit: it is kept whole.
            } else if (lastEnd != std::string_view::npos) {
                shown = judged = lastEnd + 1; // the line the limit cuts is left out whole
            } else if ((cutTail = CutUtf8Tail(prefix)) > 0) {
                // The first line is cut, inside what may be a UTF-8 letter:
                // the encoding is judged with the bytes that would complete it.
                const std::size_t missing
                    = Utf8SequenceLength(static_cast<unsigned char>(prefix[limits.bytes - cutTail])) - cutTail;
                judged = std::min(bytes.size(), limits.bytes + missing);
            }
        }
    }

    const std::string_view judgedText = std::string_view(bytes).substr(0, judged);
    const bool bom = judgedText.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    result.encoding = bom ? InfoEncoding::Utf8 : DetectWithoutBom(judgedText);
    if (result.encoding == InfoEncoding::Utf8)
        shown -= cutTail; // the cut letter is left out, not shown as malformed
    const std::size_t begin = bom ? std::min(kUtf8Bom.size(), shown) : 0;
    const std::size_t end = shown;

    // Every line end becomes one LF; the write position never passes the read
    // position, so the bytes can be rewritten where they stand.
    std::size_t out = 0;
    std::size_t lines = 0;
    bool full = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n')
                ++i;
            if (++lines == limits.lines) {
                full = true;
                result.truncated = result.truncated || i + 1 < end;
                break;
            }
            bytes[out++] = '\n';
        } else {
            bytes[out++] = c;
        }
    }
    if (!full && out > 0 && bytes[out - 1] == '\n')
        --out; // a line end at the very end adds no empty line
    bytes.resize(out);
    result.text = std::move(bytes);
    return result;
}
