#pragma once
// Which of Qt's platforms a program runs on, chosen before the QApplication.

// Asks for X before Wayland unless the user chose a platform; nothing
// outside X desktops. Call before the QApplication with main's arguments.
void ChoosePlatform(int argc, char** argv);
