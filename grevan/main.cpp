// Grevan: loads gm1000.08 from the working folder, walks it greedily from
// vertex 0 and reports the total and the run time in one message. The
// start-up, RunGrevan, lives beside the run window it creates (GrafAblak.h),
// where the window tests run it too.
#include "DesktopStart.h"
#include "GrafAblak.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ChoosePlatform(argc, argv);
    QApplication app(argc, argv);
    if (const std::optional<int> end = StartOnDesktop({"Grevan", "grevan", "hu.kalvogrevan.Grevan"}))
        return *end;
    return RunGrevan(app);
}
