#pragma once
// Reading the help file "Tajekoztato.inf" (its rules: docs/kalvo.md); decoding is the caller's (DecodeCp1250, Qt).

#include <cstddef>
#include <string>

// The encoding the help text's bytes are to be decoded in.
enum class InfoEncoding { Cp1250, Utf8 };

// How much of a help file the window shows at most.
struct InfoLimits {
    std::size_t bytes; // a line is shown when it ends within the file's first `bytes` bytes
    std::size_t lines; // and is one of the first `lines` lines
};
inline constexpr InfoLimits kInfoLimits{1024 * 1024, 50000};

// Bytes a reader needs from the file's start: the byte limit, a line end after it, a byte to tell if a line follows.
constexpr std::size_t InfoBytesNeeded(InfoLimits limits)
{
    return limits.bytes + 3;
}

// What JoinInfoText makes of a help file.
struct InfoText {
    std::string text;      // raw bytes of the kept lines, each but the last followed by one LF
    std::size_t lines = 0; // lines kept
    InfoEncoding encoding = InfoEncoding::Cp1250;
    bool truncated = false; // a line of the text was left out
};

// The help text as the memo shows it (the finer rules: InfoText.cpp), joined in place in the buffer taken. bytes is the
// file's start, at least InfoBytesNeeded(limits) bytes of it where the file has them; more gives the same result.
InfoText JoinInfoText(std::string bytes, InfoLimits limits = kInfoLimits);
