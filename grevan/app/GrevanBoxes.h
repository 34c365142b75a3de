#pragma once
// The three message boxes of Grevan's run: each is modal, centred on the
// screen (its outer frame, to the device pixel where the window system
// tells the frame), has one "OK" button and returns when it is dismissed.
// Each has a details section too, Qt's detailed text, which its own button
// shows: `details`, lines separated by line feeds (none when empty). A box
// is as wide as its details need for each line to take at most two rows,
// and with them shown as tall as their first fifteen lines need (more
// scroll), within the screen. Ctrl+C copies its text (a line feed for the
// report's carriage return) and, after an empty line, its details; a
// selection, where there is one, as it is. The titles and "OK" are the
// program's own in every language; Qt's details button follows Qt's
// translation.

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
