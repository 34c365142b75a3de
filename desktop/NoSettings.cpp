#include "NoSettings.h"

#include <QCoreApplication>
#include <QSettings>

void KeepNoSettings()
{
    // A path below a file: making its folder fails, so QSettings has no file
    // to read and gives up writing before it makes anything (no folder, no
    // lock file). /dev/null is a file on every POSIX system; on Windows the
    // program's own file is, while it runs.
#ifdef Q_OS_WIN
    const QString nowhere = QCoreApplication::applicationFilePath();
#else
    const QString nowhere = QStringLiteral("/dev/null");
#endif
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, nowhere);
}
