#pragma once
// What users of a desktop expect of every window, installed once for the whole
// program, so that each window, present or added later, has it without code
// of its own:
//   - the controls that keep the default font get KalvoUiFont;
//   - Enter and the keypad's Enter press the focused button, as Space does;
//   - an Alt+letter that no accelerator of the window takes does nothing;
//   - screen readers meet the top-level windows as frames named by their
//     captions, and a combo box with an accessible name by that name (its
//     choice as its value), on Unix too.

// Installs them on the running QApplication, before the windows are
// created. Calling it again changes nothing.
void InstallDesktopHabits();
