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
#include "DesktopStart.h"

#include "DesktopIdentity.h"
#include "NoSettings.h"
#include "QtTranslations.h"
#include "WorkingFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

// Paths between Qt and the standard library in the system's own form: bytes
// as Qt encodes file names on POSIX, UTF-16 on Windows.
std::filesystem::path Path(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString Text(const std::filesystem::path& path)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

// The sentence that says what could not be done, for the box and standard
// error alike.
QString FailureText(const FolderFailure& failure, const QString& folder)
{
    using Step = FolderFailure::Step;
    // Each step's sentence: %1 is its path, for CopyDefault the file's name
    // and %2 the working folder.
    constexpr std::pair<Step, const char*> Sentences[] = {
        {Step::MakeFolder, "Nem sikerült létrehozni a munkamappát:\n%1"},
        {Step::EnterFolder, "Nem sikerült megnyitni a munkamappát:\n%1"},
        {Step::ReadDefaults, "Nem olvasható a program alapfájljainak mappája:\n%1"},
        {Step::Home, "A saját mappa (HOME) nem használható munkamappának:\n%1"},
        {Step::CopyDefault, "Nem sikerült bemásolni a(z) %1 alapfájlt a munkamappába:\n%2"},
    };
    QString what;
    for (const auto& [step, sentence] : Sentences) {
        if (step == failure.step)
            what = QString::fromUtf8(sentence);
    }
    what = failure.step == Step::CopyDefault ? what.arg(Text(failure.path.filename()), folder)
                                             : what.arg(Text(failure.path));
    return what + QStringLiteral("\n\n") + QString::fromLocal8Bit(failure.reason.message()) + QLatin1Char('.');
}

// What ReadCommandLine found; folderPath counts only when folder is set, and a non-empty error
// outranks everything else, help included.
struct CommandLine {
    bool help = false;
    bool folder = false;
    QString folderPath; // empty: the menu start's folder
    QString error;      // not empty: a usage error
};

bool IsHelp(QStringView argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

CommandLine ReadCommandLine(const QStringList& arguments)
{
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (IsHelp(argument)) {
            line.help = true;
        } else if (argument == QLatin1String("--folder") && !line.folder) {
            line.folder = true;
            // The next argument is the folder, unless it is an option.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')))
                line.folderPath = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--folder=")) && !line.folder) {
            line.folder = true;
            line.folderPath = argument.mid(int(qstrlen("--folder=")));
            if (line.folderPath.isEmpty())
                line.error = QStringLiteral("--folder= names no folder");
        } else if (argument.startsWith(QLatin1String("--folder"))) {
            line.error = QStringLiteral("--folder is given twice");
        } else {
            line.error = QStringLiteral("unknown argument \"%1\"").arg(argument);
        }
        if (!line.error.isEmpty())
            break;
    }
    return line;
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    // Flushed at once, so that the text is out before the caller goes on to end the program or
    // wait in a message box.
    std::fflush(stream);
}

// The failure's box; Ctrl+C copies its text, as other boxes of the
// programs do (Qt's box copies only on Windows).
void ShowFailureBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    QAction copy(&box);
    copy.setShortcuts(QKeySequence::Copy);
    box.addAction(&copy);
    QObject::connect(&copy, &QAction::triggered, &box, [text] { QGuiApplication::clipboard()->setText(text); });
    box.exec();
}

} // namespace

// The program's command line, after Qt has taken its own options:
//   (nothing)          work in the current folder
//   --folder           work in <name> of the user's documents folder (the
//                      home folder where none is set up), as the menu entry
//                      starts it
//   --folder FOLDER    work in FOLDER (also --folder=FOLDER)
//   --help, -h         print the usage and end
// With --folder the working folder is made when missing and gets the
// program's default data files that it lacks (EnterWorkingFolder).
QString ProgramUsage(const DesktopProgram& program)
{
    return QStringLiteral("usage: %1 [--folder [FOLDER]]\n"
                          "  --folder         work in the folder %2 of the documents folder (or the home folder),\n"
                          "                   made when missing, with the program's default files copied into it\n"
                          "                   where it has none of their names\n"
                          "  --folder FOLDER  the same in FOLDER\n"
                          "  --help, -h       print this usage and end, with no window\n"
                          "Without --folder, %1 works in the current folder.")
        .arg(program.command, program.name);
}

std::optional<int> AnswerHelp(int argc, const char* const* argv, const DesktopProgram& program)
{
    // Read before the QApplication exists, which needs a window system and
    // ends the program where none can be reached.
    for (int i = 1; i < argc; ++i) {
        if (IsHelp(QString::fromLocal8Bit(argv[i]))) {
            Print(stdout, ProgramUsage(program));
            return 0;
        }
    }
    return std::nullopt;
}

// Keeps no settings, installs the translations and the desktop identity,
// then follows the command line. Returns std::nullopt when the program is to
// go on, or the exit code it is to end with: 0 after --help, 2 after a usage
// error (said on standard error), 1 when the working folder could not be
// prepared (said on standard error and in a message box, which this waits
// for). Uses QCoreApplication::arguments() and the defaults in
// share/<command>/ of the program's own prefix.
std::optional<int> StartOnDesktop(const DesktopProgram& program)
{
    // A program in /usr/bin with the command kalvo gets /usr/bin/../share/kalvo, which cleanPath
    // shortens to /usr/share/kalvo.
    const QString defaults = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + program.command;
    return StartOnDesktop(program, QCoreApplication::arguments(), QDir::cleanPath(defaults));
}

std::optional<int> StartOnDesktop(const DesktopProgram& program, const QStringList& arguments, const QString& defaults)
{
    KeepNoSettings();
    InstallQtTranslations();
    SetDesktopIdentity(program.desktopId);

    const CommandLine line = ReadCommandLine(arguments);
    if (!line.error.isEmpty()) {
        Print(stderr, program.command + QStringLiteral(": ") + line.error + QLatin1Char('\n') + ProgramUsage(program));
        return 2;
    }
    if (line.help) {
        Print(stdout, ProgramUsage(program));
        return 0;
    }
    if (!line.folder)
        return std::nullopt;

    std::filesystem::path folder;
    std::optional<FolderFailure> failure;
    if (line.folderPath.isEmpty()) {
        // HOME as set: Qt's home path would make an empty one the root.
#ifdef Q_OS_WIN
        const std::filesystem::path home = Path(QDir::homePath());
#else
        const std::filesystem::path home = Path(qEnvironmentVariable("HOME"));
#endif
        failure = CheckHome(home);
        // Qt reads the desktop's documents folder (XDG_DOCUMENTS_DIR of
        // user-dirs.dirs) as written, blanks and all; it names a folder that
        // does not exist when none is set up, which leaves the home folder.
        if (!failure)
            folder = MenuWorkingFolder(Path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)), home,
                                       Path(program.name));
    } else {
        folder = Path(QDir::cleanPath(QDir::current().absoluteFilePath(line.folderPath)));
    }
    if (!failure)
        failure = EnterWorkingFolder(folder, Path(defaults));
    if (!failure)
        return std::nullopt;

    const QString text = FailureText(*failure, Text(folder));
    Print(stderr, program.command + QStringLiteral(": ") + text);
    ShowFailureBox(program.name, text);
    return 1;
}
