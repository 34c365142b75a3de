/*
 * Gives a path, an open handle and a byte buffer the same shape: a block Start..End with Next as
 * the reading position. Each way of opening begins with ResetText, whose Finished flag makes
 * Refill yield nothing. Opening a file or handle then clears that flag over an empty block, so the
 * first AtEndOfData does the first read. A byte buffer keeps the flag set, being a single block
 * already. ParseToken stands apart and works only on the characters of one token.
 */
#include "GrafText.h"

#include "GrafLoadDetails.h"
#include "GrafPlatform.h"
#include "GrafTriples.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool IsHexDigit(char c, unsigned& value)
{
    if (IsDecimalDigit(c))
        value = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        value = static_cast<unsigned>(c - 'A' + 10);
    else
        return false;
    return true;
}

} // namespace

// `value` is written only on success. Hex digits give the bit pattern and a sign then negates it:
// "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1.
bool ParseToken(const char* begin, const char* end, std::int32_t& value)
{
    if (static_cast<std::size_t>(end - begin) > MaxTokenLength)
        return false;
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    bool hex = false;
    if (p != end && (*p == '$' || *p == 'x' || *p == 'X')) {
        hex = true;
        ++p;
    } else if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        hex = true;
        p += 2;
    }
    // An empty token, a lone sign or a bare prefix such as "0x" has no digits and is refused here.
    if (p == end)
        return false;

    std::uint64_t magnitude = 0;
    if (hex) {
        for (; p != end; ++p) {
            unsigned digit = 0;
            if (!IsHexDigit(*p, digit))
                return false;
            magnitude = magnitude * 16 + digit;
            // Testing after each digit keeps the magnitude within 32 bits before the next
            // multiplication, so the 64-bit product cannot wrap.
            if (magnitude > 0xFFFFFFFFu)
                return false;
        }
    } else {
        for (; p != end; ++p) {
            if (!IsDecimalDigit(*p))
                return false;
            magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
            // The limit depends on the sign: "-2147483648" is taken, "2147483648" is not.
            if (magnitude > (negative ? 2147483648u : 2147483647u))
                return false;
        }
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // Negating as unsigned is defined for 2147483648 too, where negating the signed value would
    // overflow.
    if (negative)
        bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

// Closes nothing: a handle still held here is merely forgotten, which is why DetachText takes it
// out first.
void ResetText(TTextFile& file)
{
    file.Handle = nullptr;
    file.Open = false;
    file.Finished = true;
    file.CtrlZ = false;
    file.PendingError = 0;
    file.SystemError = 0;
    file.Start = file.Next = file.End = nullptr;
    file.StartOffset = 0;
}

void OpenBytes(TTextFile& file, std::string_view bytes)
{
    ResetText(file);
    file.Open = true;
    const std::size_t ctrlZ = bytes.find(CtrlZ);
    file.CtrlZ = ctrlZ != std::string_view::npos;
    // The block points into the caller's bytes, which must outlive the reading.
    file.Start = file.Next = bytes.data();
    // Without a Ctrl-Z, find gives npos, the largest size, so the minimum is the full length.
    file.End = bytes.data() + std::min(ctrlZ, bytes.size());
}

// No byte is left at the physical end, after a Ctrl-Z, after a read error
// (left pending for the loader to raise), and for a byte buffer, which is
// one block from the start.
bool Refill(TTextFile& file)
{
    while (!file.Finished) {
        // This overwrites Block, so whatever is still needed from the old block must have been
        // copied out before.
        const std::size_t got = std::fread(file.Block.data(), 1, file.Block.size(), file.Handle);
        if (got == 0) {
            if (std::ferror(file.Handle) && file.PendingError == 0) {
                file.PendingError = ReadErrorCode;
                file.SystemError = errno;
            }
            file.Finished = true;
            break;
        }
        std::size_t usable = got;
        if (const void* z = std::memchr(file.Block.data(), CtrlZ, got)) {
            usable = static_cast<std::size_t>(static_cast<const char*>(z) - file.Block.data());
            file.Finished = true;
            file.CtrlZ = true;
        }
        // Every block but the last is whole, so the next one starts where
        // this one ends.
        file.StartOffset += static_cast<std::uint64_t>(file.End - file.Start);
        file.Start = file.Next = file.Block.data();
        file.End = file.Block.data() + usable;
        // A Ctrl-Z as the first byte leaves nothing usable; Finished is then set, so the loop ends
        // and the result is false.
        if (usable > 0)
            return true;
    }
    return false;
}

std::FILE* DetachText(TTextFile& file)
{
    std::FILE* handle = file.Handle;
    ResetText(file);
    return handle;
}

bool OpenForReading(TTextFile& file, const char* name, TLoadDetails& details)
{
    ResetText(file);
    std::FILE* handle = OpenRegularFile(name, details.Refusal, details.SystemReason);
    details.Opened = handle != nullptr;
    if (!handle)
        return false;
    file.Handle = handle;
    file.Open = true;
    file.Finished = false;
    file.Start = file.Next = file.End = file.Block.data();
    return true;
}

bool OpenSource(TTextFile& file, const TGraphSource& source, TLoadDetails& details, bool secondHandle)
{
    // A path takes precedence over a handle, and a handle over bytes.
    if (source.Path) {
        if (!OpenForReading(file, source.Path, details))
            return false;
    } else if (source.Handle) {
        ResetText(file);
        file.Handle = source.Handle;
        file.Open = true;
        file.Finished = false;
        // Reading goes on from the handle's current position, and offsets count from there.
        file.Start = file.Next = file.End = file.Block.data();
        details.Opened = true;
    } else {
        OpenBytes(file, source.Bytes);
        details.Opened = true;
    }
    // A handle of its own on the file, so that the first overwrite is found
    // later in the very file read, whatever has taken its name since.
    if (secondHandle && file.Handle)
        details.OverwritesDue.SecondText.reset(SecondHandle(file.Handle), &std::fclose);
    return true;
}
