#pragma once
// Reading the help file "Tajekoztato.inf": which bytes count, where lines
// end, how much of a long file is shown, and in which encoding the bytes are
// to be decoded. Decoding itself is left to the caller (code page 1250 by
// DecodeCp1250, UTF-8 by Qt).

#include <cstddef>
#include <string>

enum class InfoEncoding { Cp1250, Utf8 };

// How much of a help file the window shows: a memo costs a few hundred bytes
// per line and lays out every line's glyphs, so a huge file (or one of
// millions of empty lines) would take gigabytes and minutes to show.
struct InfoLimits {
    std::size_t bytes; // a line is shown when it ends within the file's first `bytes` bytes
    std::size_t lines; // and is one of the first `lines` lines
};
inline constexpr InfoLimits kInfoLimits{1024 * 1024, 50000};

// Bytes a reader needs from the file's start for JoinInfoText: a line that
// ends right at the byte limit may have its line end (two bytes at most)
// after it, and one byte more tells whether another line follows.
constexpr std::size_t InfoBytesNeeded(InfoLimits limits)
{
    return limits.bytes + 3;
}

struct InfoText {
    std::string text;      // raw bytes of the kept lines, each but the last followed by one LF
    std::size_t lines = 0; // lines kept
    InfoEncoding encoding = InfoEncoding::Cp1250;
    bool truncated = false; // a line of the text was left out
};

// The help text as the memo shows it. The text ends at the end of bytes or at
// its first zero byte; a leading UTF-8 byte-order mark is dropped; lines end
// at CR LF, a lone CR or a lone LF, and a final line end adds no empty line.
// The lines kept are those that end within the first limits.bytes bytes
// (byte-order mark included, line end not needed), at most limits.lines of
// them, so a first line longer than limits.bytes leaves none; they are joined
// by LF, done in place in the buffer taken, so a large file costs no second
// copy. The encoding is judged on the kept lines: UTF-8 after a byte-order
// mark or when they are valid UTF-8 with a non-ASCII character, else code
// page 1250. bytes is the file's start, at least InfoBytesNeeded(limits)
// bytes of it when the file has them; more of the file gives the same result.
InfoText JoinInfoText(std::string bytes, InfoLimits limits = kInfoLimits);
