// The POSIX-only helper of Grevan's core tests: RunInChild, a forked child
// that may run as the unprivileged user.
#include "TestSupport.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// As root, becomes uid and gid 65534 with no supplementary groups; as
// another user there is nothing to drop.
bool BecomeNobody()
{
    if (::geteuid() != 0)
        return true;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups or gid. The first refusal stops the chain and yields false.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::geteuid() == 65534;
}

bool WriteAll(int fd, const char* bytes, std::size_t size)
{
    // A pipe may take fewer bytes than offered, so the loop goes on from where the last write
    // stopped.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::size_t ReadAll(int fd, char* bytes, std::size_t size)
{
    std::size_t got = 0;
    // Ends when the buffer is full, at end of file or on a real error; a read interrupted by a
    // signal is repeated. A short count tells the caller that the report is incomplete.
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    return got;
}

} // namespace

ChildEnd RunInChild(Who who, unsigned limitSeconds, void* report, std::size_t size,
                    const std::function<void(void*)>& work)
{
    ChildEnd end;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        end.failure = "no pipe";
        return end;
    }
    // Output still buffered here would be copied into the child and could appear twice if the
    // child flushed it.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        end.failure = "no fork";
        return end;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (who == Who::Nobody && !BecomeNobody())
            ::_exit(RefusedExitCode);
        ::alarm(limitSeconds);
        // After the fork this is the child's own copy of the report memory, so the result reaches
        // the parent only through the pipe. Leaving by _exit skips the exit handlers and static
        // destructors inherited from the test program.
        work(report);
        ::_exit(WriteAll(pipeEnds[1], static_cast<const char*>(report), size) ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    // Read before waiting: a child whose report overfills the pipe blocks until someone reads. End
    // of file arrives only because the parent has closed its own write end.
    const std::size_t got = ReadAll(pipeEnds[0], static_cast<char*>(report), size);
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit code, so this case is told apart first.
    if (WIFSIGNALED(status)) {
        end.failure = WTERMSIG(status) == SIGALRM
                          ? "the child did not end within " + std::to_string(limitSeconds) + " s"
                          : "the child died of signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) == RefusedExitCode) {
        end.refused = true;
    } else if (WEXITSTATUS(status) != 0 || got != size) {
        end.failure = "the child exited with " + std::to_string(WEXITSTATUS(status));
    }
    return end;
}
