#pragma once
// A forked child for the tests that need permission bits to hold, as the
// superuser too, or a process that may hang or die (POSIX only).

#include <functional>
#include <string>

// Who a forked child runs as: this process's user, or the unprivileged user
// 65534 (as root: no supplementary groups, gid and uid 65534; another user
// has no rights to drop and stays as it is).
enum class ChildUser { Same, Nobody };

// How a forked child ended.
struct ForkedEnd {
    bool refused = false; // it could not become the unprivileged user
    int signal = 0;       // the signal that ended it; 0 when it exited
    int code = -1;        // its exit code when it exited
    std::string report;   // what work wrote to its report descriptor
};

// Forks a child that becomes `user`, has limitSeconds before an alarm ends it
// (0: no alarm), and ends with what work(reportFd) returns (0..124); the
// bytes work writes to reportFd come back in the end's report.
ForkedEnd RunForked(ChildUser user, unsigned limitSeconds, const std::function<int(int reportFd)>& work);
