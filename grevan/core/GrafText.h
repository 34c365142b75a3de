#pragma once
// The graph file as a text read in blocks (TTextFile), from a file or the caller's bytes, up to its end or a Ctrl-Z.

#include "Graf.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

// Parses one whole token as a signed 32-bit integer, decimal or hex ("$", "x", "0x"; all 32 bits, two's complement),
// with an optional sign; false for anything else, a token of more than 32 characters included.
bool ParseToken(const char* begin, const char* end, std::int32_t& value);

// A closed text with nothing pending, the state between loads.
void ResetText(TTextFile& file);

// Opens the caller's bytes as the text, cut at the first Ctrl-Z.
void OpenBytes(TTextFile& file, std::string_view bytes);

// Opens source into file, as OpenForReading, OpenBytes or for an open Handle; with `secondHandle` keeps one more handle
// on a file in details (OverwritesDue). Whether the text is open. Never raises.
bool OpenSource(TTextFile& file, const TGraphSource& source, TLoadDetails& details, bool secondHandle);

// Makes Start..End the file's next block, Next its first byte; false when no byte is left (a read error left pending).
bool Refill(TTextFile& file);

// Forgets the text; returns the handle that was open, if any.
std::FILE* DetachText(TTextFile& file);

// Whether no byte is left at Next, refilling when the block is used up.
inline bool AtEndOfData(TTextFile& file)
{
    return file.Next == file.End && !Refill(file);
}

// The offset in the whole text of a byte of the block.
inline std::uint64_t OffsetOf(const TTextFile& file, const char* at)
{
    return file.StartOffset + static_cast<std::uint64_t>(at - file.Start);
}
