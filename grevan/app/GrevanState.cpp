/*
 * Defines the shared run state, whose defaults stand until start-up, a test or a load replaces
 * them.
 */
#include "GrevanState.h"

#include "RunReport.h"

#include <QLocale>
#include <QString>

std::string DecimalSeparator = ".";
std::int64_t (*ClockReading)() = &MonotonicMilliseconds;
TLoadDetails LoadDetails;

std::string DecimalSeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    // size() counts UTF-16 units, so a character needing a surrogate pair also falls back to ".".
    return point.size() == 1 ? point.toStdString() : std::string(".");
}

std::string ReadDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}
