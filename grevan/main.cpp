// Grevan: loads gm1000.08 from the working folder (or the graph file the
// command line names), walks it greedily from vertex 0 and reports the total
// and the run time in one message; with --print, writes each named file's
// box to standard output instead, with no window. The start-up, RunGrevan,
// lives beside the run window it creates (RunWindow.h), where the window
// tests run it too; the command line is read first (GrevanCommand.h), so
// that --help and --print need no display.
#include "DesktopStart.h"
#include "GrevanCommand.h"
#include "GrevanPrint.h"
#include "RunWindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    TGrevanCommand command = ReadGrevanCommand(argc, argv);
    switch (command.mode) {
    case TGrevanCommand::Mode::Help:
        std::fputs(GrevanUsage().c_str(), stdout);
        return 0;
    case TGrevanCommand::Mode::Error:
        std::fprintf(stderr, "grevan: %s\n%s", command.error.c_str(), GrevanUsage().c_str());
        return 2;
    case TGrevanCommand::Mode::Print: {
        QCoreApplication app(argc, argv);
        return PrintRuns(command.files, stdout);
    }
    case TGrevanCommand::Mode::Window:
        break;
    }
    if (!command.files.empty())
        UseGraphFile(command.files.front());
    int qtArgc = static_cast<int>(command.rest.size()) - 1;
    char** qtArgv = command.rest.data();
    ChoosePlatform(qtArgc, qtArgv);
    QApplication app(qtArgc, qtArgv);
    if (const std::optional<int> end = StartOnDesktop({"Grevan", "grevan", "hu.kalvogrevan.Grevan"}))
        return *end;
    return RunGrevan(app);
}
