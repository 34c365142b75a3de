#pragma once
// Neither program keeps Qt's own settings from one run to the next.

// Makes QSettings' user scope read and write nowhere; call once after the
// QApplication exists, before any QSettings (the registry is not reached).
void KeepNoSettings();
