#pragma once
// Program-wide window references, set once by CreateKalvoWindows().

class TfmPermutaciok;
class TfmEloszlasok;
class TfmInfo;

extern TfmPermutaciok* fmPermutaciok;
extern TfmEloszlasok* fmEloszlasok;
extern TfmInfo* fmInfo;

// Reads the locale's decimal separator, creates the main window, then the
// distribution window and the information window (both hidden), in that
// order, and sets the three references. Call after the QApplication exists.
void CreateKalvoWindows();

// Destroys the three windows and clears the references (end of run, tests).
void DestroyKalvoWindows();
