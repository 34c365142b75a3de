// The desktop tests on a real X server (see XTestRun.h).
#include "XTestRun.h"

int main(int argc, char** argv)
{
    return RunXTests(argc, argv);
}
