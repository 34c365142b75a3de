// grevan_start_to_box: a whole Grevan run from the start of the process to
// its box painted on the screen, for two or more builds of the program side
// by side, in turns, on the same graph file (offscreen platform).
//
//   grevan_start_to_box [--runs N] GRAPH NAME=PROGRAM [NAME=PROGRAM ...]
//
// Each run starts the program in a fresh working folder holding GRAPH as
// gm1000.08, with BoxClock (the library beside this tool) preloaded, which
// notes when the first box is painted and answers it. The time counts from
// just before the program is started (fork and exec included) to that
// paint. Prints, per program, the fastest and the median of the runs.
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

// One run: milliseconds from the start to the box, or a negative number
// when the program showed no box or did not end well.
double RunOnce(const Program& program, const std::filesystem::path& folder)
{
    const std::filesystem::path clockFile = folder / "box-clock";
    std::filesystem::remove(clockFile);
    const long long start = MonotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LD_PRELOAD", GREVAN_BOX_CLOCK_LIBRARY, 1);
        setenv("GREVAN_BOX_CLOCK_FILE", clockFile.c_str(), 1);
        std::freopen("/dev/null", "w", stderr);
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(clockFile);
    long long box = 0;
    if (!(in >> box) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(box - start) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 30;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--runs") {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first < 2) {
        std::fprintf(stderr, "usage: %s [--runs N] GRAPH NAME=PROGRAM [NAME=PROGRAM ...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path graph = std::filesystem::absolute(argv[first]);
    std::vector<Program> programs;
    for (int i = first + 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t equals = arg.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "%s: NAME=PROGRAM expected\n", arg.c_str());
            return 2;
        }
        programs.push_back({arg.substr(0, equals), std::filesystem::absolute(arg.substr(equals + 1)), {}});
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("grevan-start-to-box-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(graph, folder / "gm1000.08", std::filesystem::copy_options::overwrite_existing);
    // One run each to warm the caches, then the measured runs in turns.
    for (Program& program : programs)
        RunOnce(program, folder);
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            const double ms = RunOnce(program, folder);
            if (ms < 0) {
                std::fprintf(stderr, "%s showed no box or failed\n", program.name.c_str());
                return 1;
            }
            program.ms.push_back(ms);
        }
    }
    std::filesystem::remove_all(folder);
    std::printf("%-12s %10s %10s   (start to the box painted, %d runs each, in turns)\n", "program", "fastest",
                "median", runs);
    for (Program& program : programs) {
        std::sort(program.ms.begin(), program.ms.end());
        std::printf("%-12s %8.2f ms %8.2f ms\n", program.name.c_str(), program.ms.front(),
                    program.ms[program.ms.size() / 2]);
    }
    return 0;
}
