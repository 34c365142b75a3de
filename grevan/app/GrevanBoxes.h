#pragma once
// The three message boxes of Grevan's run: modal, centred on the screen, one
// "OK", and a details area behind its button (`details`, lines separated by
// line feeds; none when empty). Each returns when it is dismissed.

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
