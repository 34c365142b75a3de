#pragma once
// Program-wide window references, set once by CreateKalvoWindows().

#include <QString>

#include <optional>

class TfmPermutaciok;
class TfmEloszlasok;
class TfmInfo;

extern TfmPermutaciok* fmPermutaciok;
extern TfmEloszlasok* fmEloszlasok;
extern TfmInfo* fmInfo;

// Reads the locale's decimal separator, creates the main window, then the
// distribution window and the information window (both hidden), in that
// order, and sets the three references; last the chart window fmGrafikon
// (GrafikonAblak.h), hidden. Call after the QApplication exists.
void CreateKalvoWindows();

// Destroys the four windows and clears the references (end of run, tests).
void DestroyKalvoWindows();

// Shows the main window (centred on its first showing), raises it and makes
// it the active window, which runs its activation handler. The event loop
// delivers the activation.
void ShowKalvoMainWindow();

// The decimal separator CreateKalvoWindows uses: the locale's when it is one
// character, otherwise ".". A forced separator replaces the locale's (tests);
// std::nullopt goes back to the locale.
QString LocaleDecimalSeparator();
void ForceDecimalSeparator(std::optional<QString> separator);
