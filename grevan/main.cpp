// Grevan: loads gm1000.08 from the working folder, walks it greedily from
// vertex 0 and reports the total and the run time in one message.
#include "GrevanStartup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunGrevan(app);
}
