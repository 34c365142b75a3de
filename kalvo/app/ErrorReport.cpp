#include "ErrorReport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// Tests put their own stop hook in place and restore the previous one. A handler is connected as
// connect(btVege, &QPushButton::clicked, this, Guard(this, &TfmPermutaciok::btVegeClick)); the
// connection's context ends it with the window.
namespace {

void EndEventLoop()
{
    // Ends every running event loop of the thread, the application's own
    // included, so the program ends as soon as the failed handler returns.
    QCoreApplication::exit(1);
}

ProgramStopHook& StopHook()
{
    static ProgramStopHook hook = EndEventLoop;
    return hook;
}

} // namespace

ProgramStopHook SetProgramStopHook(ProgramStopHook hook)
{
    if (!hook)
        hook = EndEventLoop;
    return std::exchange(StopHook(), std::move(hook));
}

void ShowStandardErrorReport(const QString& message)
{
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString text = message + QStringLiteral(".\n\nPress Ok to ignore.\nPress Cancel to stop the program.");

    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    // The text names the buttons "Ok" and "Cancel": they keep those names
    // under Qt's translations too (Hungarian would call them "OK" and
    // "Mégse").
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    if (box.exec() == QMessageBox::Cancel) {
        // A copy, so that a hook which replaces itself stays alive while it runs.
        const ProgramStopHook hook = StopHook();
        hook();
    }
}
