// The window tests' waiting and their working folder: its files read, written and compared.
#include "KalvoGuiFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

// Moves the whole process into a temporary folder and back, and gives the tests helpers that wait
// on the event loop and handle files there. The file helpers take names relative to the process's
// current directory, which Qt, the standard streams and std::filesystem share, so they reach the
// temporary folder only while a WorkingFolder lives. The distribution helpers build their names
// from RatioFileName and CountFileName for orders 1 to 10, so removal, snapshots and name lists
// cover the same 20 files.
WorkingFolder::WorkingFolder() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkingFolder::~WorkingFolder()
{
    // Runs before m_dir is destroyed, so the process has left the folder by the time QTemporaryDir
    // deletes it.
    QDir::setCurrent(m_previous);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so it is tried at least once, and one that already
    // holds returns without running the event loop.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

QRect Settled(const std::function<QRect()>& rect)
{
    QRect last = rect();
    WaitUntil([&] {
        QTest::qWait(50);
        const QRect now = rect();
        // exchange stores the new reading and yields the one before: readings A, B, B give false,
        // then true.
        return std::exchange(last, now) == now;
    });
    return last;
}

std::string Text(const QRect& rect)
{
    return "(" + std::to_string(rect.x()) + ", " + std::to_string(rect.y()) + ") " + std::to_string(rect.width()) + "x"
           + std::to_string(rect.height());
}

std::string FileText(const QString& name)
{
    // A file that can't be opened yields no characters, so it reads like an empty one; StateOf
    // tells them apart.
    std::ifstream in(name.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const QString& name)
{
    return QFileInfo::exists(name);
}

void WriteFile(const QString& name, const std::string& content)
{
    std::ofstream(name.toStdString(), std::ios::binary) << content;
}

QString RatioFileName(int order)
{
    return QStringLiteral("Eloszlas.%1").arg(order);
}

QString CountFileName(int order)
{
    return QStringLiteral("Gyakorisag.%1").arg(order);
}

void RemoveDistributionFiles()
{
    for (int order = 1; order <= 10; ++order) {
        QFile::remove(RatioFileName(order));
        QFile::remove(CountFileName(order));
    }
}

std::string StateOf(const QString& name)
{
    std::error_code error;
    // Does not follow links, so a dangling link counts as present; the error code keeps a missing
    // name from throwing.
    const std::filesystem::file_status status = std::filesystem::symlink_status(name.toStdString(), error);
    if (!std::filesystem::exists(status))
        return "<missing>";
    if (std::filesystem::is_directory(status))
        return "<directory>";
    return "file:" + FileText(name);
}

std::map<QString, std::string> DistributionFileStates()
{
    std::map<QString, std::string> states;
    for (int order = 1; order <= 10; ++order) {
        states[RatioFileName(order)] = StateOf(RatioFileName(order));
        states[CountFileName(order)] = StateOf(CountFileName(order));
    }
    return states;
}

std::set<std::string> AllDistributionFileNames()
{
    std::set<std::string> names;
    for (int order = 1; order <= 10; ++order) {
        names.insert(RatioFileName(order).toStdString());
        names.insert(CountFileName(order).toStdString());
    }
    return names;
}

std::set<std::string> NamesInWorkingFolder()
{
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

void MakeReadOnly(const QString& name)
{
    using std::filesystem::perms;
    std::filesystem::permissions(name.toStdString(), perms::owner_read | perms::group_read | perms::others_read);
}

void MakeWritable(const QString& name)
{
    using std::filesystem::perms;
    // Replaces the whole mode, so group and others end up without read permission.
    std::filesystem::permissions(name.toStdString(), perms::owner_read | perms::owner_write);
}
