// StartOnDesktop with a command line: the program goes on in the working
// folder --folder names, ends on a usage error or --help, and ends after a
// message box that says why when the folder cannot be prepared. Each test
// works in a fresh scratch folder and goes back to the working folder and
// HOME it found.
#include "DesktopStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The first string is the spelling the tests expect back, as the box title and as the last part of
// the default working folder; the second differs from it only in case.
const DesktopProgram Program{QStringLiteral("Kalvo"), QStringLiteral("kalvo"), QStringLiteral("hu.kalvogrevan.Kalvo")};

// What a message box showed when it was answered.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString copied; // what Ctrl+C put on the clipboard
};

// Answers every message box that becomes the active modal window with its
// OK button, recording what it showed.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer()
    {
        // Start blocks while its box is open, so the box can only be answered from the event loop
        // running inside that call. The timer polls for it there; a box not yet visible or active
        // is left for a later tick.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Active too: a shortcut reaches only the active window.
            if (!box || !box->isVisible() || QApplication::activeWindow() != box)
                return;
            // Ctrl+C first, as a user copying the message would.
            QGuiApplication::clipboard()->clear();
            // The clipboard was emptied just before, so the text read next comes from this key
            // press and not from an earlier box.
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, QGuiApplication::clipboard()->text()};
            for (QAbstractButton* button : box->buttons())
                seen.buttons << button->text();
            // Recorded before the click, because the click closes the box and lets Start return to
            // the test that reads boxes.
            boxes.push_back(seen);
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(10);
    }
    std::vector<SeenBox> boxes;

private:
    QTimer m_timer;
};

class DesktopStart : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        m_before = QDir::currentPath();
        m_home = qgetenv("HOME");
        // currentPath reports the folder with symbolic links resolved, so scratch is resolved too;
        // otherwise the comparisons would fail where the temporary folder is reached through a
        // link.
        scratch = QDir(m_scratch.path()).canonicalPath();
        defaults = scratch + QStringLiteral("/share/kalvo");
        QDir().mkpath(defaults);
        // This one file is the marker: finding it in a working folder shows that the defaults were
        // copied there.
        QFile help(defaults + QStringLiteral("/Tajekoztato.inf"));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("help\r\n");
    }
    void TearDown() override
    {
        // Done before m_scratch is destroyed with the fixture, so the process is no longer inside
        // the folder being removed.
        QDir::setCurrent(m_before);
        qputenv("HOME", m_home);
    }

    // Puts a program path first, as in argv, so arguments holds only what a user would type. No
    // value means the program goes on; a number is the exit code it should end with.
    std::optional<int> Start(const QStringList& arguments)
    {
        return StartOnDesktop(Program, QStringList{QStringLiteral("/usr/bin/kalvo")} + arguments, defaults);
    }

    QString scratch;
    QString defaults;

private:
    QTemporaryDir m_scratch;
    QString m_before;
    QByteArray m_home;
};

TEST_F(DesktopStart, WithoutArgumentsTheProgramGoesOnInTheCurrentFolder)
{
    QDir::setCurrent(scratch);
    EXPECT_EQ(Start({}), std::nullopt);
    EXPECT_EQ(QDir::currentPath(), scratch);
    EXPECT_FALSE(QFile::exists(scratch + QStringLiteral("/Tajekoztato.inf")));
}

TEST_F(DesktopStart, FolderMakesAndEntersTheFolderWithTheDefaults)
{
    // Neither part of this path exists yet, so both levels have to be made, and the double space
    // must survive unchanged.
    const QString folder = scratch + QStringLiteral("/two  spaces/Kalvo");
    EXPECT_EQ(Start({QStringLiteral("--folder"), folder}), std::nullopt);
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Tajekoztato.inf")));
}

TEST_F(DesktopStart, FolderAloneWorksInTheProgramsFolderOfTheDocumentsFolder)
{
    const QString home = scratch + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/.config"));
    QDir().mkpath(home + QStringLiteral("/Dokumentumok"));
    QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumentumok\"\n");
    // Closing writes out the buffered line; dirs is still in scope when Start runs, so without
    // this the file could be read empty.
    dirs.close();
    qputenv("HOME", QFile::encodeName(home));
    // If set, this variable would take the place of HOME/.config, and the file written above would
    // not be the one consulted.
    qunsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(Start({QStringLiteral("--folder")}), std::nullopt);
    EXPECT_EQ(QDir::currentPath(), home + QStringLiteral("/Dokumentumok/Kalvo"));
}

TEST_F(DesktopStart, UsageErrorsAndHelpEndTheProgram)
{
    struct {
        const char* name;
        QStringList arguments;
        int exitCode;
    } const cases[] = {
        {"an unknown option", {QStringLiteral("--fodler")}, 2},
        {"a stray argument", {QStringLiteral("Kalvo")}, 2},
        {"two folders", {QStringLiteral("--folder"), QStringLiteral("a"), QStringLiteral("b")}, 2},
        {"--folder twice", {QStringLiteral("--folder"), QStringLiteral("--folder=a")}, 2},
        {"an empty --folder=", {QStringLiteral("--folder=")}, 2},
        {"help", {QStringLiteral("--help")}, 0},
    };
    // The relative names a and b would resolve against scratch, which is where the check after the
    // loop looks for them.
    QDir::setCurrent(scratch);
    for (const auto& c : cases) {
        // An optional holding 0 is not equal to an empty one, so the help case fails if the
        // program would go on instead of ending.
        EXPECT_EQ(Start(c.arguments), std::optional(c.exitCode)) << c.name;
        EXPECT_EQ(QDir::currentPath(), scratch) << c.name;
    }
    EXPECT_TRUE(QDir(scratch).entryList({QStringLiteral("a"), QStringLiteral("b")}).isEmpty())
        << "a usage error made a folder";
}

TEST_F(DesktopStart, AFolderThatCannotBeMadeIsShownInABoxAndEndsTheProgram)
{
    // A plain file takes the name the working folder needs, which gives the "Not a directory"
    // reason in the box.
    QFile blocker(scratch + QStringLiteral("/Kalvo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Has to exist before Start is called, or nobody would press OK and the test would hang.
    BoxAnswerer answerer;
    QDir::setCurrent(scratch);

    EXPECT_EQ(Start({QStringLiteral("--folder"), scratch + QStringLiteral("/Kalvo")}), std::optional(1));
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("Kalvo"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text.toStdString(),
              QStringLiteral("Nem sikerült létrehozni a munkamappát:\n%1/Kalvo\n\nNot a directory.")
                  .arg(scratch)
                  .toStdString());
    EXPECT_EQ(box.buttons.size(), 1);
    EXPECT_EQ(QDir::currentPath(), scratch);
}

TEST_F(DesktopStart, MissingDefaultsAreShownInABox)
{
    // Takes away what SetUp made; the next test gets its own copy in a new scratch folder.
    QDir(defaults).removeRecursively();
    BoxAnswerer answerer;
    EXPECT_EQ(Start({QStringLiteral("--folder"), scratch + QStringLiteral("/Kalvo")}), std::optional(1));
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].text.toStdString(),
              QStringLiteral("Nem olvasható a program alapfájljainak mappája:\n%1\n\nNo such file or directory.")
                  .arg(defaults)
                  .toStdString());
}

TEST_F(DesktopStart, CtrlCInTheFailureBoxCopiesItsText)
{
    QDir(defaults).removeRecursively();
    BoxAnswerer answerer;
    EXPECT_EQ(Start({QStringLiteral("--folder"), scratch + QStringLiteral("/Kalvo")}), std::optional(1));
    ASSERT_EQ(answerer.boxes.size(), 1u);
    // Exact equality: a title or button label copied along with the text would fail here.
    EXPECT_EQ(answerer.boxes[0].copied.toStdString(), answerer.boxes[0].text.toStdString());
    EXPECT_FALSE(QFileInfo::exists(scratch + QStringLiteral("/Kalvo"))) << "an empty folder was left";
}

// HOME empty or relative: the menu start refuses it in its box and makes
// nothing, neither at the root nor under the current folder.
TEST_F(DesktopStart, AHomeThatIsEmptyOrRelativeIsRefused)
{
    for (const char* home : {"", "relative/home"}) {
        qputenv("HOME", home);
        QDir::setCurrent(scratch);
        // A new one for each value, so the count of one box covers this pass alone.
        BoxAnswerer answerer;
        EXPECT_EQ(Start({QStringLiteral("--folder")}), std::optional(1)) << home;
        ASSERT_EQ(answerer.boxes.size(), 1u) << home;
        EXPECT_EQ(answerer.boxes[0].text.toStdString(),
                  QStringLiteral("A saját mappa (HOME) nem használható munkamappának:\n%1\n\nInvalid argument.")
                      .arg(QString::fromUtf8(home))
                      .toStdString());
        // Hidden entries are listed too, so a stray .config would show; share is the parent of
        // defaults, made by SetUp.
        EXPECT_EQ(QDir(scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("share")})
            << home;
        // With HOME empty, joining it to "/Kalvo" would give a folder at the root of the file
        // system.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Kalvo"))) << home;
    }
}

} // namespace
