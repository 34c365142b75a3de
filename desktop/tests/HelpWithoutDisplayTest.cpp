// Both real programs asked for --help where no window system can be
// reached (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM): each prints
// its usage on standard output and ends with 0, as it does on a desktop.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct HelpCase {
    const char* name;
    const char* binary;
    const char* usage; // how its standard output starts
};

void PrintTo(const HelpCase& c, std::ostream* out)
{
    *out << c.name;
}

const HelpCase HelpCases[] = {
    {"Kalvo", KALVO_BINARY, "usage: kalvo [--folder [FOLDER]]\n"},
    {"Grevan", GREVAN_BINARY, "usage: grevan [--folder [FOLDER]]\n"},
};

struct Ended {
    int status = -1; // waitpid's status
    std::string out; // what it wrote on standard output
};

// Runs binary with the one argument in a child whose environment names no
// window system.
Ended RunWithoutDisplay(const char* binary, const char* argument)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
            ::unsetenv(variable);
        ::execl(binary, binary, argument, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    Ended ended;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        ended.out.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    ::waitpid(child, &ended.status, 0);
    return ended;
}

class HelpWithoutDisplay : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpWithoutDisplay, PrintsTheUsageAndEndsWithZero)
{
    for (const char* argument : {"--help", "-h"}) {
        const Ended ended = RunWithoutDisplay(GetParam().binary, argument);
        ASSERT_TRUE(WIFEXITED(ended.status))
            << argument << ": ended by signal " << (WIFSIGNALED(ended.status) ? WTERMSIG(ended.status) : 0);
        EXPECT_EQ(WEXITSTATUS(ended.status), 0) << argument;
        EXPECT_EQ(ended.out.substr(0, std::string(GetParam().usage).size()), GetParam().usage) << argument;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpWithoutDisplay, testing::ValuesIn(HelpCases),
                         [](const testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

} // namespace
