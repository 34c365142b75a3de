// desktop_start_to_window: the time from a program's start to its first
// window (or box) painted, for two or more programs side by side, in turns,
// on the platform the environment gives (run it under scripts/xsession.sh
// for an X server).
//
//   desktop_start_to_window [--runs N] [--file PATH]... NAME=PROGRAM [NAME=PROGRAM ...]
//
// Each run starts PROGRAM without arguments in a fresh working folder that
// holds a copy of each --file (gm1000.08 for Grevan), with FirstWindowClock
// (the library beside this tool) preloaded, which notes when the first
// top-level window is painted and ends the program there. The time counts
// from just before the program is started (fork and exec included) to that
// paint. Prints, per program, the fastest and the median of the runs and the
// median's ratio to the first program's (the yardstick: kalvo_bare_window
// for Kalvo, or the build a change is measured against).
#include "SideBySide.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Program {
    std::string name;
    std::string path;
    std::vector<double> ms;
};

// One run: milliseconds from the start to the first window, or a negative
// number when the program painted none or did not end well.
double RunOnce(const Program& program, const fs::path& scratch, const std::vector<fs::path>& files)
{
    const fs::path folder = FreshRunFolder(scratch, files);
    const fs::path clockFile = scratch / "first-window-clock";
    fs::remove(clockFile);
    const long long start = MonotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("LD_PRELOAD", FIRST_WINDOW_CLOCK_LIBRARY, 1);
        setenv("FIRST_WINDOW_CLOCK_FILE", clockFile.c_str(), 1);
        std::freopen("/dev/null", "w", stderr);
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(clockFile);
    long long painted = 0;
    if (!(in >> painted) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(painted - start) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<SideBySideCommand> command = ReadSideBySide(argc, argv, 30);
    if (!command)
        return 2;
    const int runs = command->runs;
    const std::vector<fs::path>& files = command->files;
    std::vector<Program> programs;
    for (const auto& [name, path] : command->programs)
        programs.push_back({name, path, {}});
    const fs::path scratch = fs::temp_directory_path() / ("desktop-start-to-window-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    // One run each to warm the caches, then the measured runs in turns.
    for (Program& program : programs)
        RunOnce(program, scratch, files);
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            const double ms = RunOnce(program, scratch, files);
            if (ms < 0) {
                std::fprintf(stderr, "%s painted no window or failed\n", program.name.c_str());
                fs::remove_all(scratch);
                return 1;
            }
            program.ms.push_back(ms);
        }
    }
    fs::remove_all(scratch);
    std::printf("%-12s %10s %10s %8s   (start to the first window painted, %d runs each, in turns)\n", "program",
                "fastest", "median", "ratio", runs);
    for (Program& program : programs)
        std::sort(program.ms.begin(), program.ms.end());
    const double yardstick = Median(programs.front().ms);
    for (const Program& program : programs) {
        const double median = Median(program.ms);
        std::printf("%-12s %7.2f ms %7.2f ms %7.3fx\n", program.name.c_str(), program.ms.front(), median,
                    median / yardstick);
    }
    return 0;
}
