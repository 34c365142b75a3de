#pragma once

// Asks Qt for X before Wayland unless the user chose a platform; call before
// the QApplication with main's arguments. Nothing outside X desktops.
void ChoosePlatform(int argc, char** argv);
