#include "GrevanStartup.h"

#include "GrafAblak.h"
#include "GrevanState.h"

#include <QApplication>
#include <QTimer>

int RunGrevan(QApplication& app)
{
    DecimalSeparator = ReadDecimalSeparator();
    // Only the closing of Gr ends the program (TGr::closeEvent); the boxes
    // shown while Gr is hidden must not end it when they close.
    app.setQuitOnLastWindowClosed(false);

    TGr window;

    // As for a main window, the event loop shows Gr when it starts; the
    // program asks for the activation itself, since some window systems
    // never activate a window that was only shown.
    QTimer::singleShot(0, &window, [&window] {
        window.show();
        window.raise();
        window.activateWindow();
    });
    return app.exec();
}
