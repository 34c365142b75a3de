#pragma once
// Reading the help file "Tajekoztato.inf": which bytes count, where lines
// end, and in which encoding the bytes are to be decoded. Decoding itself is
// left to the caller (the window uses Qt's decoders).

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

struct InfoText {
    std::string text; // raw bytes of the lines, each but the last followed by one LF
    InfoEncoding encoding = InfoEncoding::Cp1250;
};

// The same reading as SplitInfoText, with the lines joined by LF into one
// text (no LF after the last line), done in place in the buffer it takes, so
// that a large file costs no second copy. A text of no lines and a text of
// one empty line both give the empty text.
InfoText JoinInfoText(std::string bytes);
