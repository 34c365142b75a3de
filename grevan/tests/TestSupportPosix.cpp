// The POSIX-only helper of Grevan's core tests: RunInChild, a forked child
// that may run as the unprivileged user (ForkedChild.h).
#include "TestSupport.h"

#include "ForkedChild.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

bool WriteAll(int fd, const char* bytes, std::size_t size)
{
    // One write may take fewer bytes than asked, say 4096 of 10000, so the loop moves on and asks
    // for the other 5904.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

ChildEnd RunInChild(Who who, unsigned limitSeconds, void* report, std::size_t size,
                    const std::function<void(void*)>& work)
{
    const ForkedEnd forked =
        RunForked(who == Who::Nobody ? ChildUser::Nobody : ChildUser::Same, limitSeconds, [&](int reportFd) {
            // After the fork this fills the child's own copy of the buffer, which the parent
            // cannot see, hence the pipe.
            work(report);
            return WriteAll(reportFd, static_cast<const char*>(report), size) ? 0 : 3;
        });
    // The smaller size bounds the copy: if 10 of 16 bytes came, the last 6 keep the caller's
    // values and `failure` gets set below, unless the child was refused.
    std::memcpy(report, forked.report.data(), std::min(size, forked.report.size()));
    ChildEnd end;
    if (forked.signal != 0) {
        end.failure = forked.signal == SIGALRM ? "the child did not end within " + std::to_string(limitSeconds) + " s"
                                               : "the child died of signal " + std::to_string(forked.signal);
    } else if (forked.refused) {
        // `failure` stays empty here, so callers must look at `refused` too before using the
        // report.
        end.refused = true;
    } else if (forked.code != 0 || forked.report.size() != size) {
        end.failure = "the child exited with " + std::to_string(forked.code);
    }
    return end;
}
