// The errno messages and the whole-content write that ReplaceFiles' POSIX
// steps, the in-place rewrite and its journal share.
#include "FileWritePosix.h"
#include "FileReplace.h"

#include <cerrno>

#include <unistd.h>

std::string MessageForErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
#ifdef ETXTBSY
    // Guarded because not every system defines this errno value; the same holds for the other
    // guarded cases.
    case ETXTBSY:
#endif
        return "Access denied";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return "Disk Full";
    case ENOENT:
    case ENOTDIR:
        return "Path not found";
    case ENAMETOOLONG:
        return "File name too long";
#ifdef ELOOP
    case ELOOP:
        return "Too many symbolic links";
#endif
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return "I/O error";
    }
}

void FailWithErrno(int error)
{
    throw FileWriteError(MessageForErrno(error));
}

// Each pwrite names its own offset, so the descriptor's file position neither matters nor moves.
// Nothing is cut off: a longer file keeps its old tail until the caller truncates it, as
// RewriteInPlace does. Empty content writes nothing.
void WriteFromStart(int fd, std::string_view content)
{
    std::string_view rest = content;
    while (!rest.empty()) {
        // The bytes already stored give the offset: with 10 bytes of content and 4 left, the next
        // write goes to 6.
        const auto offset = static_cast<off_t>(content.size() - rest.size());
        const ssize_t written = ::pwrite(fd, rest.data(), rest.size(), offset);
        if (written < 0) {
            // A signal came before anything was stored, so rest is unchanged and the same bytes go
            // to the same offset again.
            if (errno == EINTR)
                continue;
            FailWithErrno(errno);
        }
        if (written == 0)
            FailWithErrno(ENOSPC);
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}
