#pragma once
// The three message boxes of Grevan's run: modal, centred on the screen, one
// "OK", and a details area behind its button (`details`, lines separated by
// line feeds; none when empty). Each returns when it is dismissed.

#include "BoxButton.h"
#include "RunBox.h"

#include <atomic>
#include <functional>
#include <string>

// More details lines, computed off the box's thread once it is painted and
// joined to its details (JoinedDetails) when they are ready; until then the
// box takes its width as if `WidthSample`'s lines were in its details.
// Compute gives up (throws) once its stop request is set: the box sets it
// when it closes.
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

// An error that left the window's creation handler: stop icon, titled with
// the program file's name without its extension, text `message` + ".".
void ShowErrorBox(const std::string& message, const std::string& details = {});

// The program file's name without its extension ("grevan").
std::string ProgramName();

// The title of the box of that kind: "Information", "Warning", or for an
// error ProgramName; the batch mode prints the same.
std::string RunBoxTitle(RunBoxKind kind);
