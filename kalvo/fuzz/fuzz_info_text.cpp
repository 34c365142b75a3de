// Feeds any bytes to the help file's reader and checks what it returns
// against a plain reading of the rules: the text stops at the first zero
// byte, lines end at CR LF, CR or LF, a final line end adds no empty line, and
// UTF-8 is chosen only for a byte-order mark or valid non-ASCII UTF-8; and
// the joined text the window shows holds the same lines.
//
// Then the limits, made small so that short inputs cross them: the input's
// first byte gives limits.bytes (1..256), its second limits.lines (1..64), and
// the rest is the file. What the limits keep is worked out from the lines'
// places in the file, and the reader's answer on the file's first
// InfoBytesNeeded(limits) bytes must be its answer on the whole file.
#include "InfoText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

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

// The encoding of a text already cut at its zero byte, byte-order mark and all.
InfoEncoding encodingOf(std::string_view text)
{
    if (text.substr(0, 3) == kBom)
        return InfoEncoding::Utf8;
    bool nonAscii = false;
    for (const char c : text)
        nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
    return nonAscii && validUtf8(text) ? InfoEncoding::Utf8 : InfoEncoding::Cp1250;
}

// A line's place in the text: its bytes are [begin, end), its line end (if
// any) follows them.
struct Span {
    std::size_t begin;
    std::size_t end;
};

std::vector<Span> spansOf(std::string_view text, std::size_t from)
{
    std::vector<Span> spans;
    std::size_t begin = from;
    bool open = false; // a line has started and has not ended yet
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            spans.push_back({begin, i});
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            begin = i + 1;
        } else {
            open = true;
        }
    }
    if (open)
        spans.push_back({begin, text.size()});
    return spans;
}

std::string joined(std::string_view text, const std::vector<Span>& spans, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count && i < spans.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += text.substr(spans[i].begin, spans[i].end - spans[i].begin);
    }
    return out;
}

struct Reading {
    std::string text;
    InfoEncoding encoding;
};

// The whole reading of a text cut at its zero byte, with no limits.
Reading readWhole(std::string_view text)
{
    const std::size_t from = text.substr(0, 3) == kBom ? 3 : 0;
    const std::vector<Span> spans = spansOf(text, from);
    return {joined(text, spans, spans.size()), encodingOf(text)};
}

// How many bytes a UTF-8 sequence takes by its lead byte:
// 0xC0..0xDF two, 0xE0..0xEF three, 0xF0 and above four; any other byte
// stands alone.
std::size_t announced(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The sequence the limit cuts into, as [start, start + length): walking the
// bytes before the limit, a sequence takes as many continuation bytes as its
// lead announces; the one still short at the limit is the cut letter.
struct Cut {
    std::size_t start = 0;
    std::size_t length = 0; // 0: the limit cuts no sequence
};

Cut cutLetter(std::string_view text, std::size_t limit)
{
    std::size_t i = 0;
    while (i < limit) {
        const std::size_t want = announced(static_cast<unsigned char>(text[i]));
        std::size_t have = 1;
        while (have < want && i + have < limit
            && (static_cast<unsigned char>(text[i + have]) & 0xC0) == 0x80)
            ++have;
        if (have < want && i + have == limit)
            return {i, want};
        i += have;
    }
    return {};
}

struct Expected {
    std::string text;
    InfoEncoding encoding;
    bool truncated;
};

Expected referenceJoin(std::string_view file, InfoLimits limits)
{
    const std::string_view text = file.substr(0, file.find('\0'));
    const std::size_t from = text.substr(0, 3) == kBom ? 3 : 0;
    const std::vector<Span> spans = spansOf(text, from);
    const Reading whole = readWhole(text);

    // The byte limit leaves nothing out when the bytes before it read as the
    // whole text does.
    bool byteCut = false;
    if (text.size() > limits.bytes) {
        const Reading head = readWhole(text.substr(0, limits.bytes));
        byteCut = head.text != whole.text || head.encoding != whole.encoding;
    }
    if (!byteCut)
        return {joined(text, spans, limits.lines), whole.encoding, spans.size() > limits.lines};

    // The lines that begin before the limit and whose bytes all lie before it.
    std::vector<Span> kept;
    for (const Span& s : spans)
        if (s.begin < limits.bytes && s.end <= limits.bytes)
            kept.push_back(s);
    if (!kept.empty())
        return {joined(text, kept, limits.lines), encodingOf(text.substr(0, kept.back().end)), true};

    // No line ends before the limit: the first line, as far as the limit
    // reaches, its encoding judged up to the end of the letter the limit cuts.
    const Cut cut = cutLetter(text, limits.bytes);
    const std::size_t judged = cut.length > 0 ? cut.start + cut.length : limits.bytes;
    const InfoEncoding encoding = encodingOf(text.substr(0, judged));
    const std::size_t end
        = encoding == InfoEncoding::Utf8 && cut.length > 0 ? cut.start : limits.bytes;
    const std::size_t begin = text.substr(0, 3) == kBom ? 3 : 0;
    return {begin < end ? std::string(text.substr(begin, end - begin)) : std::string(), encoding,
        true};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const InfoLines got = SplitInfoText(bytes);

    std::string_view text = bytes.substr(0, bytes.find('\0'));
    const bool bom = text.substr(0, 3) == kBom;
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
        std::string joinedLines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                joinedLines += '\n';
            joinedLines += lines[i];
        }
        const InfoText whole = JoinInfoText(std::string(bytes));
        if (whole.truncated || whole.encoding != encoding || whole.text != joinedLines)
            std::abort();
    }

    // Small limits from the first two bytes, the rest is the file.
    if (size < 2)
        return 0;
    const InfoLimits limits{std::size_t(data[0]) + 1, std::size_t(data[1] % 64) + 1};
    const std::string_view file = bytes.substr(2);
    const Expected expected = referenceJoin(file, limits);
    const InfoText cut = JoinInfoText(std::string(file), limits);
    if (cut.text != expected.text || cut.encoding != expected.encoding
        || cut.truncated != expected.truncated)
        std::abort();

    // A reader passes on only the file's first InfoBytesNeeded(limits) bytes.
    const std::size_t needed = InfoBytesNeeded(limits);
    if (file.size() > needed) {
        const InfoText start = JoinInfoText(std::string(file.substr(0, needed)), limits);
        if (start.text != cut.text || start.encoding != cut.encoding
            || start.truncated != cut.truncated)
            std::abort();
    }
    return 0;
}
