// Neither program keeps state from one run to the next: Qt's own settings of
// the user (QSettings of the user scope: the file dialog's history, its last
// folder, its side bar and view, which Qt saves each time a file dialog
// closes, in ~/.config/QtProject.conf) are read from nowhere and written
// nowhere.
#include "NoSettings.h"

#include "NoSettingsPlatform.h"

#include <QCoreApplication>
#include <QSettings>

// Points the user scope of QSettings' native and INI formats at a place where
// no file can be made (below a file that is no folder), so that no settings
// file or folder is ever made and none is read. Call once, after the
// QApplication exists and before anything makes a QSettings. On Windows the
// native format is the registry, which this does not reach.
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

UserRegistryHold::UserRegistryHold()
{
    Hold();
}

UserRegistryHold::~UserRegistryHold()
{
    Release();
}

void UserRegistryHold::Hold()
{
    if (!m_held)
        HoldUserRegistry();
    m_held = true;
}

void UserRegistryHold::Release()
{
    if (m_held)
        ReleaseUserRegistry();
    m_held = false;
}

SettingsFreeFileDialog::SettingsFreeFileDialog(QWidget* parent, const QString& caption, const QString& directory)
    : QFileDialog(parent, caption, directory)
{
    // Turning into Qt's own dialog builds its widgets, which read Qt's
    // settings again.
    setOption(QFileDialog::DontUseNativeDialog);
    Release();
}

SettingsFreeFileDialog::~SettingsFreeFileDialog()
{
    // ~QFileDialog saves Qt's settings; UserRegistryHold, destroyed after
    // it, releases the registry.
    Hold();
}
