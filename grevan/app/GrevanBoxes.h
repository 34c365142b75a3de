#pragma once
// The three message boxes of Grevan's run: modal, centred on the screen, one "OK", `details` (lines joined by line
// feeds; none when empty) behind a button. Each returns when it is dismissed.

#include "BoxButton.h"
#include "RunBox.h"

#include <atomic>
#include <functional>
#include <string>

// More details lines, computed off the box's thread once it is painted and joined to its details (JoinedDetails); until
// then the box is as wide as if `WidthSample`'s lines were in them. Compute gives up (throws) once its stop request is
// set: the box sets it when it closes.
struct LateDetails {
    std::function<std::string(const std::atomic<bool>& stop)> Compute;
    std::string WidthSample;
};

// The report: information icon, title "Information".
void ShowInformationBox(const std::string& text, const std::string& details = {}, const LateDetails& late = {},
                        const TBoxButton& button = {});

// A stuck walk: warning icon, title "Warning".
void ShowWarningBox(const std::string& text, const std::string& details = {}, const LateDetails& late = {},
                    const TBoxButton& button = {});

// An error that left the window's creation handler: stop icon, title ProgramName, text `message` + ".".
void ShowErrorBox(const std::string& message, const std::string& details = {});

// The program file's name without its extension ("grevan").
std::string ProgramName();

// The title of the box of that kind: "Information", "Warning", or for an error ProgramName.
std::string RunBoxTitle(RunBoxKind kind);
