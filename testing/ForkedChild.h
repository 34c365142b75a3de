#pragma once
// A forked child for the tests that need permission bits to hold, as the
// superuser too, or a process that may hang or die (POSIX only).

#include <functional>
#include <string>

// Who a forked child runs as: this user, or 65534 (dropped to only as root).
enum class ChildUser { Same, Nobody };

// How a forked child ended.
struct ForkedEnd {
    bool refused = false; // it could not become the unprivileged user
    int signal = 0;       // the signal that ended it; 0 when it exited
    int code = -1;        // its exit code when it exited
    std::string report;   // what work wrote to its report descriptor
};

// Forks a child as user with an alarm after limitSeconds (0: none) that
// ends with work(reportFd) (0..124); reportFd's bytes come back in report.
ForkedEnd RunForked(ChildUser user, unsigned limitSeconds, const std::function<int(int reportFd)>& work);
