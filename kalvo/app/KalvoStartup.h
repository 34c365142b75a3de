#pragma once
// Kalvo's start-up and its program-wide window references: the main window,
// the distribution window and the information window, created at start by
// CreateKalvoWindows(), and the chart window, created the first time it is
// shown by ShowKalvoChartWindow().

#include <QString>

#include <optional>

class TfmPermutaciok;
class TfmEloszlasok;
class TfmInfo;
class TfmGrafikon;

extern TfmPermutaciok* fmPermutaciok;
extern TfmEloszlasok* fmEloszlasok;
extern TfmInfo* fmInfo;
// Null until the chart window is first shown.
extern TfmGrafikon* fmGrafikon;

// Reads the locale's decimal separator, creates the main window, then the
// distribution window and the information window (both hidden), in that
// order, and sets their three references. Call after the QApplication
// exists.
void CreateKalvoWindows();

// Destroys the windows that exist, clears the four references and forgets
// the orders recorded for the chart (end of run, tests).
void DestroyKalvoWindows();

// Shows the main window (centred on its first showing), raises it and makes
// it the active window, which runs its activation handler. The event loop
// delivers the activation.
void ShowKalvoMainWindow();

// Shows the chart window fmGrafikon, raised, as the active window. The first
// time it is created, with the separator CreateKalvoWindows read, and draws
// the orders recorded for it so far (ChartOrders, GrafikonAblak.h). Shown
// from hidden or restored from minimised, its outer frame stands at left 550,
// just below the outer frame of fmEloszlasok (kept on the screen).
void ShowKalvoChartWindow();

// The decimal separator CreateKalvoWindows uses: the locale's when it is one
// character, otherwise ".". A forced separator replaces the locale's (tests);
// std::nullopt goes back to the locale.
QString LocaleDecimalSeparator();
void ForceDecimalSeparator(std::optional<QString> separator);
