#pragma once
// Neither program keeps state from one run to the next: Qt's own settings of
// the user (QSettings of the user scope: the file dialog's history, its last
// folder, its side bar and view, which Qt saves each time a file dialog
// closes, in ~/.config/QtProject.conf or, on Windows, the registry's
// HKEY_CURRENT_USER\Software\QtProject) are read from nowhere and written
// nowhere.

#include <QFileDialog>

// Points the user scope of QSettings' native and INI formats at a place where
// no file can be made (below a file that is no folder), so that no settings
// file or folder is ever made and none is read. Call once, after the
// QApplication exists and before anything makes a QSettings. On Windows the
// native format is the registry, which this does not reach: a file dialog
// is then a SettingsFreeFileDialog.
void KeepNoSettings();

// The part of a SettingsFreeFileDialog made first and destroyed last: it
// holds the user's registry off (NoSettingsPlatform.h) from its making until
// Release, and again from Hold until its end.
class UserRegistryHold {
protected:
    UserRegistryHold();
    ~UserRegistryHold();
    UserRegistryHold(const UserRegistryHold&) = delete;
    UserRegistryHold& operator=(const UserRegistryHold&) = delete;
    void Hold();
    void Release();

private:
    bool m_held = false;
};

// Qt's own file dialog (never the platform's) that reads and writes none of
// Qt's settings of the user on any platform: Qt reads them when the dialog
// is made and turned into Qt's own, and writes them when it is destroyed,
// and both happen while the user's registry is held off.
class SettingsFreeFileDialog : private UserRegistryHold, public QFileDialog {
public:
    SettingsFreeFileDialog(QWidget* parent, const QString& caption, const QString& directory);
    ~SettingsFreeFileDialog() override;
};
