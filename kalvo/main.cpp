// Kalvo: the inversion numbers of the permutations of 1..N, N up to 10.
#include "DesktopHabits.h"
#include "DesktopStart.h"
#include "DistributionFiles.h"
#include "KalvoStartup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    ChoosePlatform(argc, argv);
    QApplication app(argc, argv);
    if (const std::optional<int> end = StartOnDesktop({"Kalvo", "kalvo", "hu.kalvogrevan.Kalvo"}))
        return *end;
    app.setQuitOnLastWindowClosed(true);
    InstallDesktopHabits();

    RemoveDistributionLeftovers();
    CreateKalvoWindows();
    // Shown from inside the event loop, so that everything the activation
    // does (an error report and its Cancel included) runs under the loop.
    QTimer::singleShot(0, &app, [] { ShowKalvoMainWindow(); });
    const int exitCode = QApplication::exec();

    DestroyKalvoWindows();
    return exitCode;
}
