#pragma once
// A reading of the help file's rules written another way than JoinInfoText,
// for the tests and the fuzz target to hold it to: UTF-8 is judged from the
// Unicode Standard's table of well-formed byte sequences (Table 3-7), and the
// lines are found by their places in the file, each kept or left out by where
// it ends. Plain C++, no test framework, so that the fuzz target can use it.

#include "InfoText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace info_reference {

inline constexpr std::string_view Bom = "\xEF\xBB\xBF";

// The well-formed UTF-8 byte sequences, Table 3-7 of the Unicode Standard:
// the range of each byte, one row per kind of sequence.
struct ByteRange {
    unsigned char low;
    unsigned char high;
};
struct WellFormedSequence {
    std::size_t length;
    ByteRange bytes[4];
};
inline constexpr WellFormedSequence Table3_7[] = {
    {1, {{0x00, 0x7F}}},                                           // U+0000..U+007F
    {2, {{0xC2, 0xDF}, {0x80, 0xBF}}},                             // U+0080..U+07FF
    {3, {{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}}},               // U+0800..U+0FFF
    {3, {{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}}},               // U+1000..U+CFFF
    {3, {{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}}},               // U+D000..U+D7FF
    {3, {{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}}},               // U+E000..U+FFFF
    {4, {{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}}, // U+10000..U+3FFFF
    {4, {{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}}, // U+40000..U+FFFFF
    {4, {{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}}, // U+100000..U+10FFFF
};

inline bool Starts(std::string_view s, const WellFormedSequence& sequence)
{
    if (s.size() < sequence.length)
        return false;
    for (std::size_t i = 0; i < sequence.length; ++i) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte < sequence.bytes[i].low || byte > sequence.bytes[i].high)
            return false;
    }
    return true;
}

// True when s is a series of well-formed sequences of Table 3-7.
inline bool IsWellFormedUtf8(std::string_view s)
{
    while (!s.empty()) {
        std::size_t length = 0;
        for (const WellFormedSequence& sequence : Table3_7) {
            if (Starts(s, sequence)) {
                length = sequence.length;
                break;
            }
        }
        if (length == 0)
            return false;
        s.remove_prefix(length);
    }
    return true;
}

// The encoding of the bytes from a text's start: UTF-8 after a byte-order
// mark, or when they are well-formed UTF-8 with a byte above 0x7F.
inline InfoEncoding EncodingOf(std::string_view start)
{
    if (start.starts_with(Bom))
        return InfoEncoding::Utf8;
    bool nonAscii = false;
    for (const char c : start)
        nonAscii = nonAscii || static_cast<unsigned char>(c) > 0x7F;
    return nonAscii && IsWellFormedUtf8(start) ? InfoEncoding::Utf8 : InfoEncoding::Cp1250;
}

// A line's place in the file: its bytes are [begin, end); its line end, if
// any, follows.
struct Place {
    std::size_t begin;
    std::size_t end;
};

// The text of a file: its bytes up to the first zero byte.
inline std::string_view TextOf(std::string_view file)
{
    return file.substr(0, file.find('\0'));
}

// The places of the text's lines, after a byte-order mark; a line end at the
// very end adds no empty line.
inline std::vector<Place> PlacesOf(std::string_view text)
{
    std::vector<Place> places;
    std::size_t begin = text.starts_with(Bom) ? Bom.size() : 0;
    bool open = false; // a line has started and has not ended yet
    for (std::size_t i = begin; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            open = true;
            continue;
        }
        places.push_back({begin, i});
        open = false;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    if (open)
        places.push_back({begin, text.size()});
    return places;
}

} // namespace info_reference

// The lines of a help file without limits (raw bytes, without line ends) and
// their encoding, by the reading above.
struct InfoLines {
    std::vector<std::string> lines;
    InfoEncoding encoding = InfoEncoding::Cp1250;
};
inline InfoLines SplitInfoText(std::string_view file)
{
    const std::string_view text = info_reference::TextOf(file);
    InfoLines result{.lines = {}, .encoding = info_reference::EncodingOf(text)};
    for (const info_reference::Place& place : info_reference::PlacesOf(text))
        result.lines.emplace_back(text.substr(place.begin, place.end - place.begin));
    return result;
}

// What JoinInfoText must give for a file under limits: of the lines, those
// that end within limits.bytes, then the first limits.lines of these; the
// encoding judged on the file's bytes up to the end of the last line kept.
inline InfoText ReferenceJoinInfoText(std::string_view file, InfoLimits limits)
{
    const std::string_view text = info_reference::TextOf(file);
    const std::vector<info_reference::Place> places = info_reference::PlacesOf(text);
    std::vector<info_reference::Place> kept;
    for (const info_reference::Place& place : places)
        if (place.end <= limits.bytes)
            kept.push_back(place);
    if (kept.size() > limits.lines)
        kept.resize(limits.lines);

    InfoText result;
    for (const info_reference::Place& place : kept) {
        if (result.lines++ > 0)
            result.text += '\n';
        result.text += text.substr(place.begin, place.end - place.begin);
    }
    const std::size_t judged = kept.empty() ? (text.starts_with(info_reference::Bom) ? 3 : 0) : kept.back().end;
    result.encoding = info_reference::EncodingOf(text.substr(0, judged));
    result.truncated = kept.size() < places.size();
    return result;
}
