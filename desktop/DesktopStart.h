#pragma once
// The start-up both programs share on a desktop, in calls around the
// making of the QApplication:
//
//     if (const std::optional<int> end = AnswerHelp(argc, argv, program))
//         return *end;                      // --help needs no display
//     ChoosePlatform(argc, argv);           // X before Wayland (PlatformChoice.h)
//     QApplication app(argc, argv);
//     if (const std::optional<int> end = StartOnDesktop(program))
//         return *end;
//
// StartOnDesktop keeps Qt's settings from being read or written
// (NoSettings.h), installs Qt's translations (QtTranslations.h), the desktop
// identity (DesktopIdentity.h) and, for --folder, the working folder of a
// menu start (WorkingFolder.h), whose failure it shows in a message box.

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

// The program's command line, after Qt has taken its own options:
//   (nothing)          work in the current folder
//   --folder           work in <name> of the user's documents folder (the
//                      home folder where none is set up), as the menu entry
//                      starts it
//   --folder FOLDER    work in FOLDER (also --folder=FOLDER)
//   --help             print the usage and end
// With --folder the working folder is made when missing and gets the
// program's default data files that it lacks (EnterWorkingFolder).
QString ProgramUsage(const DesktopProgram& program);

// Before any Qt platform is needed: when an argument is --help or -h, prints
// ProgramUsage on standard output and returns 0; otherwise std::nullopt.
std::optional<int> AnswerHelp(int argc, const char* const* argv, const DesktopProgram& program);

// Keeps no settings, installs the translations and the desktop identity,
// then follows the command line. Returns std::nullopt when the program is to
// go on, or the exit code it is to end with: 0 after --help, 2 after a usage
// error (said on standard error), 1 when the working folder could not be
// prepared (said on standard error and in a message box, which this waits
// for). Uses QCoreApplication::arguments() and the defaults in
// share/<command>/ of the program's own prefix.
std::optional<int> StartOnDesktop(const DesktopProgram& program);

// The same with the arguments (the first being the program's path, as
// QCoreApplication::arguments() has it) and the folder of the default files
// given.
std::optional<int> StartOnDesktop(const DesktopProgram& program, const QStringList& arguments, const QString& defaults);
