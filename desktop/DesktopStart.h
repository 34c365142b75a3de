#pragma once
// The start-up both programs share on a desktop, around the QApplication (the order of the calls: DesktopStart.cpp).

#include "PlatformChoice.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the desktop knows of a program.
struct DesktopProgram {
    QString name;      // "Kalvo": its name to the user, box titles, its folder in the documents folder
    QString command;   // "kalvo": the program file; its defaults lie in share/<command>/ beside bin/
    QString desktopId; // "hu.kalvogrevan.Kalvo": its menu entry's name, and its icon's
};

// The usage text of the command line: nothing, --folder [FOLDER], --folder=FOLDER, --help (meanings: DesktopStart.cpp).
QString ProgramUsage(const DesktopProgram& program);

// Needing no Qt platform: prints ProgramUsage and gives 0 when an argument is --help or -h, otherwise std::nullopt.
std::optional<int> AnswerHelp(int argc, const char* const* argv, const DesktopProgram& program);

// Keeps no settings, installs translations and identity, follows the command line: std::nullopt to go on, else the exit
// code (0 --help, 2 usage error, 1 working folder failed, shown in a box this waits for).
std::optional<int> StartOnDesktop(const DesktopProgram& program);

// The same with the arguments (program path first) and the defaults' folder given.
std::optional<int> StartOnDesktop(const DesktopProgram& program, const QStringList& arguments, const QString& defaults);
