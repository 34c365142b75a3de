// A small program for the kill tests (kill_test.sh): one file operation of
// Kalvo's core per run, so that a run can be killed at any system call.
//   kalvo_replace_probe start FOLDER        what Kalvo's start does first
//   kalvo_replace_probe order N FOLDER      writes both files of order N
//   kalvo_replace_probe file TARGET SOURCE  replaces TARGET by SOURCE's bytes
// Exit 0 on success; 1 with the FileWriteError's message on standard output.
#include "DistributionFiles.h"
#include "FileReplace.h"
#include "KnownAnswers.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "start" && argc == 3) {
            RemoveDistributionLeftovers(argv[2]);
        } else if (mode == "order" && argc == 4) {
            const int N = std::stoi(argv[2]);
            WriteDistributionFiles(static_cast<std::uint8_t>(N), known::Distribution(N), argv[3]);
        } else if (mode == "file" && argc == 4) {
            std::ifstream in(argv[3], std::ios::binary);
            const FileReplacement file{argv[2], {std::istreambuf_iterator<char>(in), {}}};
            ReplaceFiles({&file, 1});
        } else {
            std::cerr << "usage: kalvo_replace_probe start FOLDER | order N FOLDER | file TARGET SOURCE\n";
            return 2;
        }
    } catch (const FileWriteError& error) {
        std::cout << error.what() << '\n';
        return 1;
    }
    return 0;
}
