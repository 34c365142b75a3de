#include "GrafText.h"

#include "GrafPlatform.h"
#include "GrafTriples.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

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
    file.Start = file.Next = bytes.data();
    file.End = bytes.data() + std::min(ctrlZ, bytes.size());
}

bool Refill(TTextFile& file)
{
    while (!file.Finished) {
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
