#pragma once
// Grevan's own command line, read before Qt's application object exists so
// that --help and --print need no display: a graph file to read instead of
// gm1000.08, and the batch mode that prints each file's box.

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

// Reads main's arguments: "--help" or "-h" anywhere asks for the usage;
// "--print FILE..." as the first argument for the batch mode (a "--" once
// ends the options; FILE may not be empty). Otherwise one argument that is
// no option, nor the value of --folder or of one of Qt's options (one dash or two), or the
// argument after "--", is the graph file; everything else is passed on.
TGrevanCommand ReadGrevanCommand(int argc, char** argv);

// The usage: the desktop start's options, the graph file and --print.
std::string GrevanUsage();
