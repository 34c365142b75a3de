#include "GrevanCommand.h"

#include "DesktopStart.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Qt's options that take the next argument as their value.
constexpr std::array<std::string_view, 14> QtOptionsWithValue{
    "-platform",
    "-platformpluginpath",
    "-platformtheme",
    "-plugin",
    "-qwindowgeometry",
    "-qwindowicon",
    "-qwindowtitle",
    "-display",
    "-geometry",
    "-style",
    "-stylesheet",
    "-session",
    "-name",
    "-title",
};

// Whether argument is one of Qt's options that take a value, spelled with
// one dash or, as Qt also accepts, with two.
bool IsQtOptionWithValue(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    return std::find(QtOptionsWithValue.begin(), QtOptionsWithValue.end(), argument) != QtOptionsWithValue.end();
}

bool IsOption(std::string_view argument)
{
    return argument.size() > 1 && argument.front() == '-';
}

TGrevanCommand Failed(std::string error)
{
    TGrevanCommand command;
    command.mode = TGrevanCommand::Mode::Error;
    command.error = std::move(error);
    return command;
}

TGrevanCommand ReadPrint(int argc, char** argv)
{
    TGrevanCommand command;
    command.mode = TGrevanCommand::Mode::Print;
    bool options = true;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && IsOption(argument)) {
            return Failed("--print takes files only, not \"" + std::string(argument) + "\"");
        } else if (argument.empty()) {
            return Failed("an empty file name");
        } else {
            command.files.emplace_back(argument);
        }
    }
    if (command.files.empty())
        return Failed("--print names no file");
    return command;
}

} // namespace

// "--help" or "-h" anywhere (before a "--") asks for the usage. "--print
// FILE..." as the first argument asks for the batch mode: a "--" once ends
// its options, and FILE may not be empty. Otherwise one argument that is no
// option, nor the value of --folder or of one of Qt's options (one dash or
// two), or the argument after "--", is the graph file; everything else is
// passed on in rest.
TGrevanCommand ReadGrevanCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h")
            return TGrevanCommand{TGrevanCommand::Mode::Help, {}, {}, {}};
    }
    if (argc > 1 && std::string_view(argv[1]) == "--print")
        return ReadPrint(argc, argv);
    TGrevanCommand command;
    command.rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool takesValue = argument == "--folder" || IsQtOptionWithValue(argument);
        if (argument == "--") {
            for (++i; i < argc; ++i)
                command.files.emplace_back(argv[i]);
        } else if (!IsOption(argument)) {
            command.files.emplace_back(argument);
        } else {
            command.rest.push_back(argv[i]);
            // The folder of --folder is the next argument unless that is an option.
            if (takesValue && i + 1 < argc && !IsOption(argv[i + 1]))
                command.rest.push_back(argv[++i]);
        }
    }
    if (command.files.size() > 1)
        return Failed("more than one graph file");
    if (!command.files.empty() && command.files.front().empty())
        return Failed("an empty file name");
    command.rest.push_back(nullptr);
    return command;
}

std::string GrevanUsage()
{
    const DesktopProgram program{QStringLiteral("Grevan"), QStringLiteral("grevan"),
                                 QStringLiteral("hu.kalvogrevan.Grevan")};
    return ProgramUsage(program).toStdString()
           + "\nusage: grevan [--folder [FOLDER]] [--] FILE\n"
             "  FILE             read the graph from FILE (relative to the current folder) instead of\n"
             "                   gm1000.08 of the working folder; the box names it\n"
             "usage: grevan --print FILE...\n"
             "  --print FILE...  for each FILE, write the title, text and details of the box a run on it\n"
             "                   shows to standard output, with no window; exit 0 when every walk made\n"
             "                   all its steps, 1 when a file could not be read or a walk stopped, 2 for\n"
             "                   bad arguments\n";
}
