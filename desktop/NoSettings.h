#pragma once

// Keeps Qt's user settings unread and unwritten (not the registry); call once
// the QApplication exists, before any QSettings.
void KeepNoSettings();
