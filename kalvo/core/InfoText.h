#pragma once
// Reading the help file "Tajekoztato.inf": which bytes count, where lines
// end, and in which encoding the bytes are to be decoded. Decoding itself is
// left to the caller (the window uses Qt's decoders).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class InfoEncoding { Cp1250, Utf8 };

struct InfoLines {
    std::vector<std::string> lines; // raw bytes of each line, without line ends
    InfoEncoding encoding = InfoEncoding::Cp1250;
};

// Splits the file's bytes into lines: the text ends at the end or at the first
// zero byte; lines end at CR LF, a lone CR or a lone LF; a final line end adds
// no empty line. A text that starts with a UTF-8 byte-order mark (dropped), or
// is valid UTF-8 with at least one non-ASCII character, is UTF-8; any other
// text is code page 1250.
InfoLines SplitInfoText(std::string_view bytes);

// How much of a help file the window takes: a memo costs a few hundred bytes
// per line and lays out every line's glyphs, so a huge file (or one of
// millions of empty lines) would take gigabytes and minutes to show.
struct InfoLimits {
    std::size_t bytes; // file bytes looked at, line ends included
    std::size_t lines; // lines kept
};
inline constexpr InfoLimits kInfoLimits{1024 * 1024, 50000};

// Bytes a reader needs from the file's start for JoinInfoText to tell a text
// cut by the limits from one that merely ends with a line end after them, and
// to judge the encoding of a letter the byte limit cuts into.
constexpr std::size_t InfoBytesNeeded(InfoLimits limits) { return limits.bytes + 3; }

struct InfoText {
    std::string text; // raw bytes of the lines, each but the last followed by one LF
    InfoEncoding encoding = InfoEncoding::Cp1250;
    bool truncated = false; // the limits left lines (or the end of a line) out
};

// The same reading as SplitInfoText, with the lines joined by LF into one
// text (no LF after the last line), done in place in the buffer it takes, so
// that a large file costs no second copy. A text of no lines and a text of
// one empty line both give the empty text.
//
// The limits count the text up to its zero byte, byte-order mark included.
// The byte limit leaves nothing out when the text's first limits.bytes bytes
// read as the same text in the same encoding as the whole: all that follows
// them is at most the line end of their last line (or the LF of a CR LF they
// split). Otherwise it keeps the lines that begin before the limit and whose
// bytes all lie before it (their line end may lie after it); the encoding is
// judged on those lines alone. When there is no such line, the first line is
// kept as far as the limit reaches, its encoding judged as if it ended after
// the letter the limit cuts into; in UTF-8 that letter is left out: the bytes
// at the limit of a sequence shorter than its lead byte announces (0xC0-0xDF
// two bytes, 0xE0-0xEF three, 0xF0 and above four). Of the lines so kept, the
// line limit keeps the first limits.lines; it does not change the encoding.
// truncated is set whenever a limit leaves something out.
//
// bytes is the file's start, at least InfoBytesNeeded(limits) bytes of it
// when the file has them; more of the file gives the same result.
InfoText JoinInfoText(std::string bytes, InfoLimits limits = kInfoLimits);
