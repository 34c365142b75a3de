#pragma once

// Asks Qt for X before Wayland on X desktops unless a platform is chosen; call before QApplication with argc, argv.
void ChoosePlatform(int argc, char** argv);
