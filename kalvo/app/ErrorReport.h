#pragma once
// The standard error report, and the wrapper every window handler runs in, so that an error ends
// the handler and reaches the report instead of unwinding through Qt's event code.

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Shows the modal error report for message (ErrorReport.cpp: title, text, buttons); OK returns,
// Cancel runs the program stop hook and then returns.
void ShowStandardErrorReport(const QString& message);

// Sets what Cancel does (an empty hook: end the event loop with exit code 1) and returns the previous hook.
using ProgramStopHook = std::function<void()>;
ProgramStopHook SetProgramStopHook(ProgramStopHook hook);

// Runs handler; an exception it throws ends it and is reported with its what() as the message.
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

// The callable running window->*handler() through Guarded, for a connect whose context is window.
template <class Window>
auto Guard(Window* window, void (Window::*handler)())
{
    return [window, handler] { Guarded([window, handler] { (window->*handler)(); }); };
}
