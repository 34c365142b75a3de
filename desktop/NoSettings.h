#pragma once
// Neither program keeps Qt's user settings (the file dialog's history, last
// folder, view) from one run to the next, in a file or in Windows' registry.

#include <QFileDialog>

// Keeps Qt's user settings files unread and unwritten; call once the
// QApplication exists, before any QSettings (the registry: SettingsFreeFileDialog).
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
