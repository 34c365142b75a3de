#pragma once
// Grevan's own command line, read before Qt's application object exists so that --help and --print need no display.

#include <string>
#include <vector>

// What the command line asks for.
struct TGrevanCommand {
    enum class Mode { Window, Print, Help, Error };
    Mode mode = Mode::Window;
    std::vector<std::string> files; // Print: the files, as given; Window: the graph file, if one was given
    std::vector<char*> rest;        // Window: main's arguments without the graph file and "--", then a null
    std::string error;              // Error: what is wrong
};

// Reads main's arguments: --help or -h anywhere, "--print FILE..." first (the batch mode), else at most one graph file
// in place of gm1000.08 among arguments passed on (how each is told: GrevanCommand.cpp); Error when they make no sense.
TGrevanCommand ReadGrevanCommand(int argc, char** argv);

// The usage: the desktop start's options, the graph file and --print.
std::string GrevanUsage();
