// Kalvo: the inversion numbers of the permutations of 1..N, N up to 10.
#include "DesktopHabits.h"
#include "DesktopStart.h"
#include "DistributionFiles.h"
#include "WindowOwner.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    if (const std::optional<int> end = AnswerHelp(argc, argv, {"Kalvo", "kalvo", "hu.kalvogrevan.Kalvo"}))
        return *end;
    ChoosePlatform(argc, argv);
    QApplication app(argc, argv);
    if (const std::optional<int> end = StartOnDesktop({"Kalvo", "kalvo", "hu.kalvogrevan.Kalvo"}))
        return *end;
    app.setQuitOnLastWindowClosed(true);
    InstallDesktopHabits();

    RemoveDistributionLeftovers();
    // Read once: the texts of the whole run use the separator of the start.
    WindowOwner windows(LocaleDecimalSeparator());
    // Shown from inside the event loop, so that everything the activation
    // does (an error report and its Cancel included) runs under the loop.
    QTimer::singleShot(0, &app, [&windows] { windows.ShowMainWindow(); });
    return QApplication::exec();
}
