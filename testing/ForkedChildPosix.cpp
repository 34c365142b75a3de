#include "ForkedChild.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// The child's exit code when it could not become the unprivileged user.
constexpr int RefusedCode = 125;

bool BecomeNobody()
{
    if (::geteuid() != 0)
        return true;
    // The groups first: setgid and setuid leave the supplementary groups,
    // root's among them, in place.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::geteuid() == 65534;
}

} // namespace

// ChildUser::Nobody as root drops the supplementary groups and takes gid and
// uid 65534; another user has no rights to drop and stays as it is.
ForkedEnd RunForked(ChildUser user, unsigned limitSeconds, const std::function<int(int reportFd)>& work)
{
    ForkedEnd end;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return end;
    // Nothing buffered may be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return end;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (user == ChildUser::Nobody && !BecomeNobody())
            ::_exit(RefusedCode);
        ::alarm(limitSeconds);
        ::_exit(work(pipeEnds[1]));
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0)
            end.report.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    else if (WEXITSTATUS(status) == RefusedCode)
        end.refused = true;
    else
        end.code = WEXITSTATUS(status);
    return end;
}
