#pragma once
// Neither program keeps state from one run to the next: Qt's own settings of
// the user (the file dialog's history, last folder, side bar and view, in
// ~/.config/QtProject.conf or Windows' registry) are read and written nowhere.

#include <QFileDialog>

// Points the user scope of QSettings' native and INI formats below a file,
// where no settings file can be made or read; call once, after the
// QApplication exists and before any QSettings. Windows' registry it cannot
// reach: there a file dialog is a SettingsFreeFileDialog.
void KeepNoSettings();

// The first part of a SettingsFreeFileDialog: holds the user's registry off
// (NoSettingsPlatform.h) from its making until Release, and from Hold on.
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

// Qt's own file dialog (never the platform's), made and destroyed, when Qt
// reads and writes its settings, with the user's registry held off.
class SettingsFreeFileDialog : private UserRegistryHold, public QFileDialog {
public:
    SettingsFreeFileDialog(QWidget* parent, const QString& caption, const QString& directory);
    ~SettingsFreeFileDialog() override;
};
