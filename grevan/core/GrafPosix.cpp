#include "GrafPlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::FILE* Refuse(OpenRefusal why, OpenRefusal& refusal)
{
    refusal = why;
    return nullptr;
}

// The system's refusal, in its words, for the errno of the call that failed.
std::FILE* RefuseWithErrno(int error, OpenRefusal& refusal, std::string& reason)
{
    reason = std::strerror(error);
    return Refuse(OpenRefusal::System, refusal);
}

} // namespace

// The file `name` opened for reading in binary mode, if it is a regular
// file that can be opened; null otherwise (missing, unreadable, a folder, a
// pipe, a device), with nothing reported. `refusal` says why there is no
// file (None when there is one); for OpenRefusal::System, `reason` holds
// the system's own words for the failure, as its error texts give them
// ("Permission denied"), and is left alone otherwise.
std::FILE* OpenRegularFile(const char* name, OpenRefusal& refusal, std::string& reason)
{
    refusal = OpenRefusal::None;
    // Only a regular file is a graph file: a directory cannot be read as a
    // text, a pipe would block the open (or the reading) for ever, and a
    // device such as /dev/zero never ends. The open does not wait for a
    // pipe's writer; the file is switched back to blocking reads once it is
    // known to be a regular one.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return RefuseWithErrno(errno, refusal, reason);
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return RefuseWithErrno(error, refusal, reason);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return Refuse(S_ISDIR(status.st_mode) ? OpenRefusal::Folder : OpenRefusal::NotRegularFile, refusal);
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        const int error = errno;
        ::close(fd);
        return RefuseWithErrno(error, refusal, reason);
    }
    std::FILE* handle = fdopen(fd, "rb");
    if (!handle) {
        const int error = errno;
        ::close(fd);
        return RefuseWithErrno(error, refusal, reason);
    }
    return handle;
}

std::FILE* SecondHandle(std::FILE* handle)
{
    const int fd = ::fcntl(fileno(handle), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    std::FILE* second = fdopen(fd, "rb");
    if (!second)
        ::close(fd);
    return second;
}
