#pragma once
// What the side-by-side timing tools share: their command line, the fresh
// working folder of each run, and the median of the runs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// [--runs N] [--file PATH]... NAME=PROGRAM [NAME=PROGRAM ...], read.
struct SideBySideCommand {
    int runs = 0;
    std::vector<std::filesystem::path> files;
    std::vector<std::pair<std::string, std::string>> programs; // name, absolute path
};

// The command line read with `runs` as the default; nothing, the usage
// printed, when it names no program, fewer than one run or another argument.
inline std::optional<SideBySideCommand> ReadSideBySide(int argc, char** argv, int runs)
{
    SideBySideCommand command;
    command.runs = runs;
    bool known = true;
    for (int i = 1; i < argc && known; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            command.runs = std::atoi(argv[++i]);
        } else if (arg == "--file" && i + 1 < argc) {
            command.files.push_back(std::filesystem::absolute(argv[++i]));
        } else if (const std::size_t equals = arg.find('='); equals != std::string::npos && equals > 0) {
            command.programs.emplace_back(arg.substr(0, equals), std::filesystem::absolute(arg.substr(equals + 1)));
        } else {
            known = false;
        }
    }
    if (!known || command.programs.empty() || command.runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] [--file PATH]... NAME=PROGRAM [NAME=PROGRAM ...]\n", argv[0]);
        return std::nullopt;
    }
    return command;
}

// scratch/run made afresh, holding a copy of each of files.
inline std::filesystem::path FreshRunFolder(const std::filesystem::path& scratch,
                                            const std::vector<std::filesystem::path>& files)
{
    const std::filesystem::path folder = scratch / "run";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const std::filesystem::path& file : files)
        std::filesystem::copy_file(file, folder / file.filename());
    return folder;
}

// The median of values (not empty).
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
