// kalvo_start_to_window: the start of two or more Qt Widgets programs, from
// the start of the process to its first window exposed and painted, side by
// side, in turns, on the X server of DISPLAY (scripts/xsession.sh gives one
// with a window manager):
//
//   scripts/xsession.sh kalvo_start_to_window [--runs N] NAME=PROGRAM [NAME=PROGRAM ...]
//
// Each run starts the program in a fresh working folder with StartClock (the
// library beside this tool) preloaded, which notes when the first top-level
// window has been painted and then ends the program's event loop. The time
// counts from just before the program is started (fork and exec included)
// to that paint. Prints, per program, the fastest and the median of the runs
// and the median's ratio to the first program's (the yardstick, such as
// kalvo_bare_window).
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

// One run: milliseconds from the start to the first window painted, or a
// negative number when the program painted no window or did not end well.
double RunOnce(const Program& program, const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path clockFile = folder.parent_path() / (folder.filename().string() + ".clock");
    std::filesystem::remove(clockFile);
    const long long start = MonotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("LD_PRELOAD", KALVO_START_CLOCK_LIBRARY, 1);
        setenv("KALVO_START_CLOCK_FILE", clockFile.c_str(), 1);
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 21;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--runs") {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first < 1 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] NAME=PROGRAM [NAME=PROGRAM ...]\n", argv[0]);
        return 2;
    }
    if (const char* display = std::getenv("DISPLAY"); display == nullptr || *display == '\0') {
        std::fprintf(stderr, "%s: no DISPLAY; run it under scripts/xsession.sh\n", argv[0]);
        return 2;
    }
    std::vector<Program> programs;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t equals = arg.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "%s: NAME=PROGRAM expected\n", arg.c_str());
            return 2;
        }
        programs.push_back({arg.substr(0, equals), std::filesystem::absolute(arg.substr(equals + 1)), {}});
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("kalvo-start-to-window-" + std::to_string(getpid()));
    const std::filesystem::path folder = scratch / "work";
    // One run each to warm the caches, then the measured runs in turns.
    for (Program& program : programs)
        RunOnce(program, folder);
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            const double ms = RunOnce(program, folder);
            if (ms < 0) {
                std::fprintf(stderr, "%s painted no window or failed\n", program.name.c_str());
                std::filesystem::remove_all(scratch);
                return 1;
            }
            program.ms.push_back(ms);
        }
    }
    std::filesystem::remove_all(scratch);
    std::printf("%-12s %10s %10s %8s   (start to the first window painted, %d runs each, in turns)\n", "program",
                "fastest", "median", "ratio", runs);
    const double yardstick = Median(programs.front().ms);
    for (const Program& program : programs) {
        const double median = Median(program.ms);
        std::printf("%-12s %7.2f ms %7.2f ms %7.3fx\n", program.name.c_str(),
                    *std::min_element(program.ms.begin(), program.ms.end()), median, median / yardstick);
    }
    return 0;
}
