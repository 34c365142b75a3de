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
// cut by the limits from one that merely ends with a line end after them.
constexpr std::size_t InfoBytesNeeded(InfoLimits limits) { return limits.bytes + 3; }

struct InfoText {
    std::string text; // raw bytes of the lines, each but the last followed by one LF
    InfoEncoding encoding = InfoEncoding::Cp1250;
    bool truncated = false; // the limits left lines (or the end of a line) out
};

// The same reading as SplitInfoText, with the lines joined by LF into one
// text (no LF after the last line), done in place in the buffer it takes, so
// that a large file costs no second copy. A text of no lines and a text of
// one empty line both give the empty text. Within the limits the text is
// exactly that; beyond them it holds the lines that lie wholly within the
// first limits.bytes bytes (or the cut first line, when no line ends there),
// at most limits.lines of them, and truncated is set. bytes is the file's
// start, at least InfoBytesNeeded(limits) bytes of it when the file has them.
InfoText JoinInfoText(std::string bytes, InfoLimits limits = kInfoLimits);
