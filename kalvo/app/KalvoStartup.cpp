#include "KalvoStartup.h"

#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "GrafikonAblak.h"
#include "InfoUnit.h"
#include "WindowFrame.h"
#include "WindowParts.h"

#include <QLocale>

TfmPermutaciok* fmPermutaciok = nullptr;
TfmEloszlasok* fmEloszlasok = nullptr;
TfmInfo* fmInfo = nullptr;
TfmGrafikon* fmGrafikon = nullptr;

namespace {

// The separator read by CreateKalvoWindows, for the chart window made later.
QString& separatorOfTheStart()
{
    static QString separator;
    return separator;
}

std::optional<QString>& forcedSeparator()
{
    static std::optional<QString> separator;
    return separator;
}

} // namespace

QString LocaleDecimalSeparator()
{
    if (forcedSeparator())
        return *forcedSeparator();
    // One character, counted in code points: a separator outside the BMP is
    // two UTF-16 units but still one character.
    const QString point = QLocale::system().decimalPoint();
    return point.toUcs4().size() == 1 ? point : QStringLiteral(".");
}

void ForceDecimalSeparator(std::optional<QString> separator)
{
    forcedSeparator() = std::move(separator);
}

void CreateKalvoWindows()
{
    // Read once: the texts of the whole run use the separator of the start.
    separatorOfTheStart() = LocaleDecimalSeparator();

    // The distribution window must exist before the main window's first
    // activation, which hands it order 1. The chart window is not made here:
    // Qt Charts' objects and fonts would cost every start, and most runs
    // never open it.
    fmPermutaciok = new TfmPermutaciok(separatorOfTheStart());
    // The window manager estimates the main window's frame while the other
    // two windows are made; its place needs it only when it is shown.
    RequestFrame(*fmPermutaciok);
    fmEloszlasok = new TfmEloszlasok();
    fmInfo = new TfmInfo();
}

void DestroyKalvoWindows()
{
    // The main window first: its handlers use the other windows.
    delete fmPermutaciok;
    fmPermutaciok = nullptr;
    delete fmEloszlasok;
    fmEloszlasok = nullptr;
    delete fmInfo;
    fmInfo = nullptr;
    delete fmGrafikon;
    fmGrafikon = nullptr;
    ChartOrders().Clear();
}

void ShowKalvoMainWindow()
{
    fmPermutaciok->show();
    // On X without a window manager (and on the offscreen platform) nothing
    // else activates the window, and the activation handler must run at start.
    fmPermutaciok->raise();
    fmPermutaciok->activateWindow();
}

void ShowKalvoChartWindow()
{
    if (!fmGrafikon)
        fmGrafikon = new TfmGrafikon(separatorOfTheStart());
    // Opened, or restored, beside the main window and below the distribution
    // window, so that it covers neither; a visible one stays where it is.
    // Restored here, as the window to be activated.
    if (!fmGrafikon->isVisible() || fmGrafikon->isMinimized()) {
        fmGrafikon->setWindowState(fmGrafikon->windowState() & ~Qt::WindowMinimized);
        MakeVisibleBelow(*fmGrafikon, 550, *fmEloszlasok);
    }
    fmGrafikon->raise();
    fmGrafikon->activateWindow();
}
