#pragma once
// A probe: the test program started again as its own child, told by an
// environment variable what to do, for what a process fixes once at start.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <clocale>

// Whether the C library has locale installed; leaves the "C" locale set.
inline bool LocaleInstalled(const char* locale)
{
    const bool installed = std::setlocale(LC_ALL, locale) != nullptr;
    std::setlocale(LC_ALL, "C");
    return installed;
}

// A test over rows with a `locale`, skipped where the C library lacks it.
template <typename Row>
class LocaleTest : public testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        const char* locale = this->GetParam().locale;
        if (!LocaleInstalled(locale))
            GTEST_SKIP() << "the locale " << locale << " is not installed here (scripts/setup.sh generates it)";
    }
};

// This process's environment with variable set to value, on Qt's offscreen
// platform.
inline QProcessEnvironment ProbeEnvironment(const char* variable, const QString& value)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Sets LC_ALL to locale, and with alsoLang LANG too, LANGUAGE removed.
inline void SetProbeLocale(QProcessEnvironment& env, const char* locale, bool alsoLang)
{
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    if (!alsoLang)
        return;
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    env.remove(QStringLiteral("LANGUAGE"));
}

// Sets HOME to home and removes the caller's XDG folders.
inline void SetFreshHome(QProcessEnvironment& env, const QString& home)
{
    env.insert(QStringLiteral("HOME"), home);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env.remove(QString::fromLatin1(variable));
}

// Starts the test program with env in folder (the current one when empty);
// whether it ended within milliseconds.
inline bool RunProbe(QProcess& probe, const QProcessEnvironment& env, const QString& folder, int milliseconds)
{
    probe.setProcessEnvironment(env);
    if (!folder.isEmpty())
        probe.setWorkingDirectory(folder);
    probe.start(QCoreApplication::applicationFilePath(), {});
    return probe.waitForFinished(milliseconds);
}
