#pragma once
// The three message boxes of Grevan's run: each is modal, centred on the
// screen, has one "OK" button and returns when it is dismissed.

#include <string>

// The report: information icon, title "Information".
void ShowInformationBox(const std::string& text);

// A stuck walk: warning icon, title "Warning".
void ShowWarningBox(const std::string& text);

// An error that left the window's creation handler: stop icon, titled with
// the program file's name without its extension, text `message` + ".".
void ShowErrorBox(const std::string& message);

// The program file's name without its extension ("grevan").
std::string ProgramName();
