#pragma once
// The standard error report and the one wrapper through which every window
// handler runs, so that an error ends the handler and reaches the report
// instead of unwinding through Qt's event code.

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Shows the modal error report for message: error icon, titled with the
// program file's name without extension, text "<message>.\n\nPress Ok to
// ignore.\nPress Cancel to stop the program.", buttons "OK" and "Cancel" in
// every language. OK returns; Cancel ends the program (through the stop
// hook below) and then returns.
void ShowStandardErrorReport(const QString& message);

// What Cancel in the error report does. The default ends the application's
// event loop with exit code 1, so the program ends once the handler that
// failed has returned. Tests put their own in place; the previous hook is
// returned so that it can be restored. An empty hook restores the default.
using ProgramStopHook = std::function<void()>;
ProgramStopHook SetProgramStopHook(ProgramStopHook hook);

// Runs handler; an exception it throws ends it and is shown by
// ShowStandardErrorReport with its what() as the message.
template <class Handler>
void Guarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        ShowStandardErrorReport(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowStandardErrorReport(QStringLiteral("Unknown error"));
    }
}

// The callable that runs window->*handler() through Guarded, for a connect:
//   connect(btVege, &QPushButton::clicked, this, Guard(this, &TfmPermutaciok::btVegeClick));
// The connection's context (the window) ends it before the window is gone.
template <class Window>
auto Guard(Window* window, void (Window::*handler)())
{
    return [window, handler] { Guarded([window, handler] { (window->*handler)(); }); };
}
