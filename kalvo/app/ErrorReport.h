#pragma once
// The standard error report and the one wrapper through which every window
// handler runs, so that an error ends the handler and reaches the report
// instead of unwinding through Qt's event code.

#include <QString>

#include <exception>
#include <utility>

// Shows the modal error report for message: error icon, titled with the
// program file's name without extension, text "<message>.\n\nPress Ok to
// ignore.\nPress Cancel to stop the program.". OK returns; Cancel ends the
// program.
void ShowStandardErrorReport(const QString& message);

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
