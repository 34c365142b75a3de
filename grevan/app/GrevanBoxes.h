#pragma once
// The three message boxes of Grevan's run: each is modal, centred on the
// screen, has one "OK" button and returns when it is dismissed. Each has a
// details section too, Qt's detailed text, which its own button shows:
// `details`, lines separated by line feeds (none when empty).

#include <string>

// The report: information icon, title "Information".
void ShowInformationBox(const std::string& text, const std::string& details = {});

// A stuck walk: warning icon, title "Warning".
void ShowWarningBox(const std::string& text, const std::string& details = {});

// An error that left the window's creation handler: stop icon, titled with
// the program file's name without its extension, text `message` + ".".
void ShowErrorBox(const std::string& message, const std::string& details = {});

// The program file's name without its extension ("grevan").
std::string ProgramName();
