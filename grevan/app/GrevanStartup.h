#pragma once

class QApplication;

// Grevan's start-up on an existing application object: reads the decimal
// separator, creates Gr (whose creation does the whole run and shows its
// box), then runs the event loop, which shows Gr, activates it and ends when
// Zar has closed it. Returns the event loop's exit code.
int RunGrevan(QApplication& app);
