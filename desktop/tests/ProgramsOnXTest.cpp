// Both programs as a desktop sees them, started as the real programs with
// their menu start's option and without QT_QPA_PLATFORM, on the X server of
// the session (scripts/xsession.sh: with a window manager or without one,
// beside a Wayland compositor, themed, scaled, in either locale): their
// first window is an X window at its place, whose class is the one their
// menu entry names (StartupWMClass) and whose icon (_NET_WM_ICON) is the
// built-in copy or, where the icon theme has one, the theme's. All of it is
// read from the server itself (XServerProbe).
#include "XServerProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

namespace {

enum class Placing { InDevicePixels, ToTheDevicePixel };

struct ProgramCase {
    const char* name;
    const char* binary;
    const char* desktopFile; // its menu entry
    const char* desktopId;
    const char* builtInIcon32; // the build's 32-pixel rendering of its icon
    const char* firstWindow;   // the title of the first window it shows
    // How it places its first window under a scale: in device pixels (off
    // the centre by at most one device pixel, where the pixel the centre
    // needs is not one of Qt's), or centred to the device pixel.
    Placing placing;
};

void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.name;
}

// clang-format off
const ProgramCase ProgramCases[] = {
    {.name = "Kalvo", .binary = KALVO_BINARY, .desktopFile = KALVO_DESKTOP_FILE, .desktopId = "hu.kalvogrevan.Kalvo",
     .builtInIcon32 = KALVO_ICON_32, .firstWindow = "Permutációk", .placing = Placing::InDevicePixels},
    {.name = "Grevan", .binary = GREVAN_BINARY, .desktopFile = GREVAN_DESKTOP_FILE, .desktopId = "hu.kalvogrevan.Grevan",
     .builtInIcon32 = GREVAN_ICON_32, .firstWindow = "Information", .placing = Placing::ToTheDevicePixel},
};
// clang-format on

std::string Text(const QRect& rect)
{
    return "(" + std::to_string(rect.x()) + ", " + std::to_string(rect.y()) + ") " + std::to_string(rect.width()) + "x"
           + std::to_string(rect.height());
}

template <class Done>
bool WaitUntil(Done done, int milliseconds = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(20);
    return done();
}

// Whether outer is centred on the desktop: twice its centre lies at most a
// pixel off twice the desktop's, so that an odd size compares exactly. Under
// a scale, a program that places in device pixels may stand one device pixel
// further off, where the pixel the centre needs is not one of Qt's; one that
// centres to the device pixel is held to the pixel.
bool CentredOnTheDesktop(const QRect& outer, Placing placing)
{
    const bool scaled =
        !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") && qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() != 1.0;
    const int tolerance = scaled && placing == Placing::InDevicePixels ? 2 : 1;
    const QSize desktop = DesktopSize();
    return std::abs(2 * outer.x() + outer.width() - desktop.width()) <= tolerance
           && std::abs(2 * outer.y() + outer.height() - desktop.height()) <= tolerance;
}

// Whether two images show the same picture, premultiplied, each channel at
// most 2 apart (the server's icon is the program's image converted).
bool SamePicture(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    const QImage p = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage q = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const QRgb u = p.pixel(x, y);
            const QRgb v = q.pixel(x, y);
            if (std::abs(qRed(u) - qRed(v)) > 2 || std::abs(qGreen(u) - qGreen(v)) > 2
                || std::abs(qBlue(u) - qBlue(v)) > 2 || std::abs(qAlpha(u) - qAlpha(v)) > 2)
                return false;
        }
    }
    return true;
}

// A start of the program in a scratch home whose data folders hold no icon
// theme but the one a test puts there; ended when the test ends.
class ProgramOnX : public testing::TestWithParam<ProgramCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        scratch = m_scratch.path();
        QDir().mkpath(scratch + QStringLiteral("/home"));
        QDir().mkpath(scratch + QStringLiteral("/share"));
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.terminate();
            if (!m_program.waitForFinished(5000))
                m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    // Starts the program with --folder FOLDER, the platform its own choice.
    void Start(const QString& folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("HOME"), scratch + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), scratch + QStringLiteral("/home/.local/share"));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), scratch + QStringLiteral("/share"));
        m_program.setProcessEnvironment(env);
        m_program.setProgram(QString::fromUtf8(GetParam().binary));
        m_program.setArguments({QStringLiteral("--folder"), folder});
        m_program.start();
        ASSERT_TRUE(m_program.waitForStarted()) << GetParam().binary;
    }

    // The shown window of the program with that title, once the window
    // manager (if any) has framed it.
    std::optional<std::uint32_t> WaitForWindow(const QString& title)
    {
        std::optional<std::uint32_t> found;
        const bool managed = WindowManagerRuns();
        WaitUntil([&] {
            for (const std::uint32_t window : ShownWindowsOf(Pid())) {
                if (WindowTitle(window) == title && (!managed || !ViewOf(window).frame.isNull()))
                    found = window;
            }
            return found.has_value() || m_program.state() == QProcess::NotRunning;
        });
        return found;
    }

    qint64 Pid() const { return m_program.processId(); }
    std::string ProgramSaid() { return QString::fromLocal8Bit(m_program.readAllStandardError()).toStdString(); }

    // The class the menu entry names.
    QString StartupWMClass() const
    {
        QSettings entry(QString::fromUtf8(GetParam().desktopFile), QSettings::IniFormat);
        return entry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString();
    }

    QString scratch;

private:
    QTemporaryDir m_scratch;
    QProcess m_program;
};

TEST_P(ProgramOnX, TheFirstWindowIsAnXWindowAtItsPlaceWithTheMenuEntrysClassAndTheBuiltInIcon)
{
    const ProgramCase& c = GetParam();
    Start(scratch + QStringLiteral("/home/") + QString::fromUtf8(c.name));
    const std::optional<std::uint32_t> window = WaitForWindow(QString::fromUtf8(c.firstWindow));
    ASSERT_TRUE(window) << "no X window \"" << c.firstWindow
                        << "\" (a Wayland window would not be one); it said: " << ProgramSaid();

    ASSERT_FALSE(StartupWMClass().isEmpty()) << c.desktopFile << " has no StartupWMClass";
    const QStringList names = WindowClass(*window);
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[1].toStdString(), StartupWMClass().toStdString());

    EXPECT_TRUE(WaitUntil([&] { return CentredOnTheDesktop(ViewOf(*window).Outer(), c.placing); }))
        << Text(ViewOf(*window).Outer()) << " on a desktop of " << DesktopSize().width() << "x"
        << DesktopSize().height();

    // The sizes of every scale up to 2 (Qt sends its sizes in device
    // pixels: 16 and 24 become 32 and 48 at scale 2), the larger ones once
    // the window has been shown.
    const auto hasSizes = [&] {
        const QList<QSize> sizes = WindowIconSizes(*window);
        for (const int side : {32, 48, 64, 128}) {
            if (!sizes.contains(QSize(side, side)))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(WaitUntil(hasSizes)) << "the icon lacks a size of 32, 48, 64 or 128 pixels";
    EXPECT_TRUE(SamePicture(WindowIcon(*window, QSize(32, 32)), QImage(QString::fromUtf8(c.builtInIcon32))))
        << "the 32-pixel icon is not the built-in one";

    // Qt names the Wayland platform when it tries it (and it is missing).
    EXPECT_EQ(ProgramSaid().find("wayland"), std::string::npos);
}

TEST_P(ProgramOnX, TheIconThemesIconTakesThePlaceOfTheBuiltInOne)
{
    const ProgramCase& c = GetParam();
    const QString theme = scratch + QStringLiteral("/share/icons/hicolor");
    QDir().mkpath(theme + QStringLiteral("/32x32/apps"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral("/usr/share/icons/hicolor/index.theme"), theme + QStringLiteral("/index.theme")))
        << "the hicolor theme's index is missing (Debian package hicolor-icon-theme)";
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(
        red.save(theme + QStringLiteral("/32x32/apps/") + QString::fromUtf8(c.desktopId) + QStringLiteral(".png")));

    Start(scratch + QStringLiteral("/home/") + QString::fromUtf8(c.name));
    const std::optional<std::uint32_t> window = WaitForWindow(QString::fromUtf8(c.firstWindow));
    ASSERT_TRUE(window) << ProgramSaid();
    EXPECT_TRUE(WaitUntil([&] { return SamePicture(WindowIcon(*window, QSize(32, 32)), red); }))
        << "the window's 32-pixel icon is not the theme's";
}

TEST_P(ProgramOnX, AMenuStartThatFailsShowsABoxWithTheProgramsIcon)
{
    const ProgramCase& c = GetParam();
    QFile blocker(scratch + QStringLiteral("/home/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Start(blocker.fileName() + QStringLiteral("/") + QString::fromUtf8(c.name));
    const std::optional<std::uint32_t> box = WaitForWindow(QString::fromUtf8(c.name));
    ASSERT_TRUE(box) << "no box titled \"" << c.name << "\"; it said: " << ProgramSaid();
    EXPECT_EQ(WindowClass(*box).value(1).toStdString(), StartupWMClass().toStdString());
    EXPECT_TRUE(SamePicture(WindowIcon(*box, QSize(32, 32)), QImage(QString::fromUtf8(c.builtInIcon32))));
    for (const std::uint32_t window : ShownWindowsOf(Pid()))
        EXPECT_NE(WindowTitle(window).toStdString(), c.firstWindow) << "the program went on after the failure";
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramOnX, testing::ValuesIn(ProgramCases),
                         [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

} // namespace
