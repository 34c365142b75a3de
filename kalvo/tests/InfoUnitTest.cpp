// The information window through its real widgets on the offscreen platform:
// what the memo shows for each kind of help file, where both windows end up,
// and what survives hiding and reloading. Every test works in a temporary
// working folder of its own.
#include "InfoUnit.h"

#include "InfoText.h"

#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "KalvoFonts.h"
#include "KalvoGuiFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using kalvo_test::PrintTo;

const std::string kMissing = "Nem található a \"Tajekoztato.inf\" fájl!";
const QPoint kInfoPlace(1, 1);
const QPoint kMainPlace(500, 430);

// The memo's lines in UTF-8, so that a failure prints them readably.
using Lines = std::vector<std::string>;
// Walks the document's blocks, one for each line. A QTextDocument holds at least one block even
// with no text, so the result is never an empty list: an empty memo gives one empty string.
Lines MemoLines(const QPlainTextEdit& memo)
{
    Lines lines;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
        lines.push_back(b.text().toStdString());
    return lines;
}

// Fixture with the information window, a plain widget in place of the main window and a folder for
// the help file. A test writes the file with WriteInfo, loads it with Click and reads the memo
// back with MemoLines. ShowInfoFile is given no path, so it has to find the file by itself in the
// working folder.
class InfoWindow : public testing::Test {
protected:
    // The main window starts at (200, 150), away from kMainPlace, so ExpectPlaced can hold only
    // after ShowInfoFile has moved it. The information window is left unshown.
    void SetUp() override
    {
        main.setWindowTitle("main");
        main.resize(504, 300);
        main.move(200, 150);
        main.show();
    }
    void WriteInfo(const std::string& bytes)
    {
        // Truncate matters when a test writes twice: a shorter second text would otherwise keep
        // the tail of the first. QFile's destructor closes the file on return, so buffered bytes
        // are written out before Click reads them.
        QFile f(dir.filePath("Tajekoztato.inf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }
    void Click() { ASSERT_NO_THROW(ShowInfoFile(info, main)); }
    void ExpectPlaced()
    {
        EXPECT_TRUE(info.isVisible());
        EXPECT_EQ(info.frameGeometry().topLeft(), kInfoPlace);
        EXPECT_EQ(main.frameGeometry().topLeft(), kMainPlace);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Members are built in this order and destroyed in reverse: dir needs folder's path, and the
    // two windows are gone before the folder is.
    WorkingFolder folder;
    const QDir dir{folder.path()};
    QWidget main;
    TfmInfo info;
};

TEST_F(InfoWindow, StartsHiddenWithOneEmptyLine)
{
    EXPECT_TRUE(info.isHidden());
    EXPECT_EQ(info.windowTitle(), "Tájékoztató");
    EXPECT_EQ(info.size(), QSize(468, 440));
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{""});
    EXPECT_FALSE(info.testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(InfoWindow, MemoFillsTheClientAreaWithItsLook)
{
    WriteInfo("x");
    Click();
    QPlainTextEdit& memo = *info.mmInfo;
    EXPECT_EQ(memo.geometry(), info.rect());
    info.resize(600, 500);
    QApplication::processEvents();
    EXPECT_EQ(memo.geometry(), info.rect());
    EXPECT_EQ(memo.palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(memo.palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(memo.font().pixelSize(), 16);
    EXPECT_EQ(memo.font().family(), KalvoFont(16).family());
    EXPECT_FALSE(memo.isReadOnly());
    EXPECT_EQ(info.focusWidget(), &memo);
}

TEST_F(InfoWindow, ScrollBarsOnlyWhenNeeded)
{
    QScrollBar* across = info.mmInfo->horizontalScrollBar();
    QScrollBar* down = info.mmInfo->verticalScrollBar();
    std::string tall(std::string(300, 'w') + "\r\n");
    for (int i = 0; i < 200; ++i)
        tall += "line\r\n";
    WriteInfo(tall);
    Click();
    // No wrapping: the long line stays one line and needs the horizontal bar.
    EXPECT_EQ(info.mmInfo->document()->begin().text().size(), 300);
    // The scroll area settles its bars a little after the text is laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return across->isVisible() && down->isVisible(); }, 2000));

    WriteInfo("short\r\n");
    Click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !across->isVisible() && !down->isVisible(); }, 2000));
}

struct FileCase {
    const char* name;
    // The file's raw bytes. A std::string keeps its length, so the ZeroByte row can carry a zero
    // in the middle; its s suffix is needed because a string made from a plain literal would end
    // at that zero.
    std::string bytes;
    Lines lines;
};

class InfoFile : public InfoWindow, public testing::WithParamInterface<FileCase> {};

// Runs once for each row of kFileCases. The bytes decide the encoding: "kett\xF5" is not
// well-formed UTF-8, so F5 is read by code page 1250 as ő, while a byte-order mark settles on
// UTF-8 even when the rest is malformed, and a lone E1 then shows as U+FFFD. The Empty and
// OnlyALineEnd rows both expect one empty line.
TEST_P(InfoFile, MemoShowsItsLinesAndWindowsArePlaced)
{
    WriteInfo(GetParam().bytes);
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), GetParam().lines);
    ExpectPlaced();
}

// Code page 1250 bytes of the Hungarian letters, small and capital.
const std::string kHuCp1250 = "\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB \xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB";
// The UTF-8 rows use this literal's bytes as the file, so this source has to stay saved in UTF-8:
// "á" is C3 A1 here and E1 in kHuCp1250.
const std::string kHuUtf8 = "áéíóöőúüű ÁÉÍÓÖŐÚÜŰ";
const std::string kHu = kHuUtf8;

// clang-format off
const FileCase kFileCases[] = {
    {.name = "Present", .bytes = "Els\xF5 sor\r\nM\xE1sodik sor\r\n", .lines = {"Első sor", "Második sor"}},
    {.name = "Empty", .bytes = "", .lines = {""}},
    {.name = "OnlyALineEnd", .bytes = "\r\n", .lines = {""}},
    {.name = "ZeroByte", .bytes = "eleje\r\nk\xF6z\xE9p\0v\xE9ge\r\n"s, .lines = {"eleje", "közép"}},
    {.name = "LoneCrEnds", .bytes = "egy\rkett\xF5\rh\xE1rom", .lines = {"egy", "kettő", "három"}},
    {.name = "LoneLfEnds", .bytes = "egy\nkett\xF5\nh\xE1rom\n", .lines = {"egy", "kettő", "három"}},
    {.name = "MixedEnds", .bytes = "a\rb\nc\r\n\r\nd", .lines = {"a", "b", "c", "", "d"}},
    {.name = "HungarianLettersCp1250", .bytes = kHuCp1250 + "\r\n", .lines = {kHu}},
    {.name = "HungarianLettersUtf8", .bytes = kHuUtf8 + "\r\n", .lines = {kHu}},
    {.name = "HungarianLettersUtf8WithBom", .bytes = "\xEF\xBB\xBF" + kHuUtf8, .lines = {kHu}},
    {.name = "OtherLettersCp1250", .bytes = "\x8A\xB9\xB3\x9E\xE8 \x8E\xA5\xA3\xC8", .lines = {"Šąłžč ŽĄŁČ"}},
    {.name = "OtherLettersUtf8", .bytes = "Šąłžč ŽĄŁČ", .lines = {"Šąłžč ŽĄŁČ"}},
    {.name = "PunctuationCp1250", .bytes = "\x84id\xE9zet\x94 \x96 \x80", .lines = {"„idézet” – €"}},
    {.name = "UndefinedBytesCp1250", .bytes = "a\x81\x83\x88\x90\x98z", .lines = {"a\u0081\u0083\u0088\u0090\u0098z"}},
    {.name = "AsciiWithBom", .bytes = "\xEF\xBB\xBF" "abc", .lines = {"abc"}},
    {.name = "BomBeforeInvalidUtf8", .bytes = "\xEF\xBB\xBF\xE1", .lines = {"\uFFFD"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Kinds, InfoFile, testing::ValuesIn(kFileCases), kalvo_test::RowName{});

// Fixture for help files that cannot be read. Such a file must not reach the caller as an
// exception, which Click would report, and both windows are still shown and placed.
class Unreadable : public InfoWindow {
protected:
    void ExpectMessage()
    {
        Click();
        EXPECT_EQ(MemoLines(*info.mmInfo), Lines{kMissing});
        ExpectPlaced();
    }
};

// WriteInfo is not called, so the fresh folder holds no help file. The message has 39 characters
// in 42 bytes, since á (twice) and ó (once) take two bytes each in UTF-8; a wrongly decoded source
// literal would give another count.
TEST_F(Unreadable, MissingFileGivesTheMessage)
{
    EXPECT_EQ(QString::fromStdString(kMissing).size(), 39); // characters, not bytes
    ExpectMessage();
}

TEST_F(Unreadable, DirectoryOfThatName)
{
    ASSERT_TRUE(dir.mkdir("Tajekoztato.inf"));
    ExpectMessage();
}

// FIFOs and mode bits are POSIX's.
#ifndef _WIN32
TEST_F(Unreadable, PipeOfThatNameIsNotWaitedFor)
{
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo(dir.filePath("Tajekoztato.inf").toLocal8Bit().constData(), 0600), 0);
    ExpectMessage();
}

TEST_F(Unreadable, FileWithoutReadPermission)
{
    WriteInfo("secret");
    const QString path = dir.filePath("Tajekoztato.inf");
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0), 0);
    if (geteuid() != 0) {
        ExpectMessage();
        return;
    }
    // The superuser reads every file, so the reading is tried in a child
    // process that has given up its rights: it must refuse the file.
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    // The child returns 0 when ReadInfoFile throws and 1 when it reads the file. The chmod above
    // lets other users enter the folder; without it the folder could refuse the child before the
    // file's own mode was tried, and the test would pass for the wrong reason.
    const UnprivilegedRun run = RunAsUnprivilegedUser(dir.path().toStdString(), [&] {
        try {
            ReadInfoFile(path);
        } catch (const std::exception&) {
            return 0;
        }
        return 1;
    });
    if (!run.skipReason.empty())
        GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.code, 0) << "an unreadable file was read";
}
#endif

// Four loads into one window: one line, two lines, no file, a file again. Neither old lines nor
// the message may remain from the load before.
TEST_F(InfoWindow, EveryClickReadsTheFileAnew)
{
    WriteInfo("first\r\n");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"first"});

    WriteInfo("second\r\nthird");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), (Lines{"second", "third"}));

    ASSERT_TRUE(QFile::remove(dir.filePath("Tajekoztato.inf")));
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{kMissing});

    WriteInfo("back");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"back"});
    ExpectPlaced();
}

TEST_F(InfoWindow, TypedTextIsLostOnReloadAndNeverSaved)
{
    WriteInfo("line one\r\nline two\r\n");
    Click();
    info.activateWindow();
    info.mmInfo->setFocus();
    // The keys go in at the cursor, which is at the start of the text after a load, so they land
    // in front of "line one".
    QTest::keyClicks(info.mmInfo, "typed ");
    QTest::keyClick(info.mmInfo, Qt::Key_Return);
    EXPECT_EQ(MemoLines(*info.mmInfo), (Lines{"typed ", "line one", "line two"}));

    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), (Lines{"line one", "line two"}));
    QFile f(dir.filePath("Tajekoztato.inf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("line one\r\nline two\r\n"));
}

TEST_F(InfoWindow, CloseBoxHidesAndKeepsTheContent)
{
    WriteInfo("kept\r\n");
    Click();
    QTest::keyClicks(info.mmInfo, "and typed ");
    const QPointer<QPlainTextEdit> memo = info.mmInfo;

    ASSERT_NE(info.windowHandle(), nullptr);
    info.windowHandle()->close(); // the way the title bar's close box takes
    QApplication::processEvents();
    EXPECT_FALSE(info.isVisible());
    ASSERT_FALSE(memo.isNull());
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"and typed kept"});
    EXPECT_TRUE(main.isVisible());

    info.show(); // shown again, e.g. by something other than the help button
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"and typed kept"});
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"kept"});
    ExpectPlaced();
}

TEST_F(InfoWindow, PlacingMovesButKeepsSizes)
{
    WriteInfo("x");
    Click();
    info.resize(600, 500);
    info.move(300, 200);
    main.resize(700, 350);
    main.move(0, 0);
    Click();
    ExpectPlaced();
    EXPECT_EQ(info.size(), QSize(600, 500));
    EXPECT_EQ(main.size(), QSize(700, 350));
}

TEST_F(InfoWindow, ReloadShowsTheTopOfTheText)
{
    std::string tall;
    for (int i = 0; i < 300; ++i)
        tall += "line " + std::to_string(i) + "\r\n";
    WriteInfo(tall);
    Click();
    QApplication::processEvents();
    info.mmInfo->verticalScrollBar()->setValue(info.mmInfo->verticalScrollBar()->maximum());
    Click();
    QApplication::processEvents();
    EXPECT_EQ(info.mmInfo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(info.mmInfo->textCursor().position(), 0);
}

const std::string kTruncatedNote = "(A fájl további része túl nagy, ezért nem látható.)";

TEST_F(InfoWindow, HugeFileShowsItsStartAndSaysSo)
{
    // 3 MiB of numbered lines: only the lines within the first MiB are read.
    std::string bytes;
    // Counting on from 100000 keeps the numbers at six digits, so the lines are all 22 bytes long:
    // 3 MiB takes 142988 of them, and the last number is 242987.
    int count = 0;
    while (bytes.size() < 3u * 1024 * 1024)
        bytes += "sor " + std::to_string(100000 + count++) + " \xE1rv\xEDzt\xFBr\xF5\r\n";
    WriteInfo(bytes);
    Click();
    const Lines lines = MemoLines(*info.mmInfo);
    const std::size_t lineBytes = std::string("sor 100000 \xE1rv\xEDzt\xFBr\xF5\r\n").size();
    // With a limit of 1 MiB, 1048576 / 22 gives 47662 whole lines, and the note makes 47663. The
    // division counts line ends, while a line is kept by where its text ends; the 12 bytes left
    // over are fewer than the 20 of one more text, so both ways agree.
    ASSERT_EQ(std::size_t(lines.size()), kInfoLimits.bytes / lineBytes + 1);
    EXPECT_EQ(lines.front(), "sor 100000 árvíztűrő");
    // Index size - 2 is the last line before the note. Lines count from 0 as the numbers do from
    // 100000, so index 47661 holds "sor 147661 árvíztűrő".
    EXPECT_EQ(lines[lines.size() - 2], "sor " + std::to_string(100000 + lines.size() - 2) + " árvíztűrő");
    EXPECT_EQ(lines.back(), kTruncatedNote);
    ExpectPlaced();
}

TEST_F(InfoWindow, AFirstLineLongerThanTheByteLimitLeavesOnlyTheNote)
{
    // The first line ends one byte past the limit, so it is left out whole and not cut, and the
    // short line after it ends still further on.
    WriteInfo(std::string(kInfoLimits.bytes + 1, 'x') + "\r\nshort line\r\n");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{kTruncatedNote});
    ExpectPlaced();

    // A line that ends right at the limit is still shown whole.
    WriteInfo(std::string(kInfoLimits.bytes, 'x') + "\r\nshort line\r\n");
    Click();
    const Lines lines = MemoLines(*info.mmInfo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), kInfoLimits.bytes);
    EXPECT_EQ(lines[1], kTruncatedNote);
}

TEST_F(InfoWindow, ManyLinesStopAtTheLineLimit)
{
    std::string bytes;
    // Each line end makes one empty line and costs a single byte, so the line limit is the one met
    // first as long as it is the smaller number of the two.
    for (std::size_t i = 0; i < kInfoLimits.lines + 10; ++i)
        bytes += "\n";
    WriteInfo(bytes);
    Click();
    const Lines lines = MemoLines(*info.mmInfo);
    ASSERT_EQ(std::size_t(lines.size()), kInfoLimits.lines + 1);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines.back(), kTruncatedNote);

    WriteInfo(std::string(kInfoLimits.lines, '\n')); // exactly the limit: nothing left out
    Click();
    EXPECT_EQ(std::size_t(MemoLines(*info.mmInfo).size()), kInfoLimits.lines);
    // The last line here is an empty one from the file. The final line end adds no further line,
    // or the limit would be passed by one and the note would appear.
    EXPECT_NE(MemoLines(*info.mmInfo).back(), kTruncatedNote);
}

TEST_F(InfoWindow, ShippedHelpTextShowsInHungarian)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_DATA_DIR "/Tajekoztato.inf"), dir.filePath("Tajekoztato.inf")));
    Click();
    const Lines lines = MemoLines(*info.mmInfo);
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "Tájékoztató – Kalvo");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Átlag(InvDb(N))  InvDb(N) / N!, az egy"), lines.end());
    for (const std::string& line : lines)
        EXPECT_TRUE(line.find('\r') == std::string::npos && line.find("\uFFFD") == std::string::npos) << line;
    ExpectPlaced();
}

TEST_F(InfoWindow, TheShippedChartSectionShowsWholeAndEveryLineFitsTheWindow)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_DATA_DIR "/Tajekoztato.inf"), dir.filePath("Tajekoztato.inf")));
    Click();
    QCoreApplication::processEvents();
    const Lines lines = MemoLines(*info.mmInfo);
    // The section on the chart window, from its heading to its last line,
    // and the one on copying the tables.
    const auto heading = std::find(lines.begin(), lines.end(), "A GRAFIKON ABLAK: „Eloszlások grafikonja”");
    ASSERT_NE(heading, lines.end());
    // The search starts at the heading, so a line of the same text above the section does not
    // count.
    for (const char* line :
         {"- „Egy rend”: egy rend relatív gyakoriságai,", "- „Összes rend, standardizálva”: minden kiszámolt",
          "- „legnagyobb eltérés a normálistól”: a rend F(x)", "- „folytonossági korrekcióval”: a normális",
          "A „Mentés...” gomb (Alt+M) a látható nézetet", "mentés nem sikerül, a régi fájl változatlan marad."})
        EXPECT_NE(std::find(heading, lines.end(), line), lines.end()) << line;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "kínálja: „Másolás”, „Az összes kijelölése”."), lines.end());
    // No line runs past the window's width, so nothing is read by scrolling
    // sideways.
    EXPECT_EQ(info.mmInfo->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics metrics(info.mmInfo->font());
    // The bar's maximum tells that some line is too wide but not which one; measuring them one by
    // one lets the failure print the line.
    for (const std::string& line : lines)
        EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(line)), info.mmInfo->viewport()->width()) << line;
}

// --- Through the real main window --------------------------------------------

const QString kHelpFile = QStringLiteral("Tajekoztato.inf");

// Fixture that goes through the program's own main window: the help is reached by its button or
// Alt+H and not by calling ShowInfoFile. kHelpFile is a bare name, so the tests' file operations
// resolve it against the process's current folder.
class HelpButton : public KalvoWindows {
protected:
    void ExpectInfoShown(const Lines& lines)
    {
        ASSERT_TRUE(WaitUntil([] { return TheInfo()->isVisible(); }));
        // The result is left unused because the EXPECT_EQ below does the judging: if the lines
        // never come, it fails and prints both lists, which a failed wait could not.
        WaitUntil([&] { return MemoLines(*TheInfo()->mmInfo) == lines; });
        EXPECT_EQ(MemoLines(*TheInfo()->mmInfo), lines);
        EXPECT_EQ(TheInfo()->frameGeometry().topLeft(), kInfoPlace);
        EXPECT_EQ(Main().frameGeometry().topLeft(), kMainPlace);
        EXPECT_TRUE(boxes.seen.empty());
    }
};

TEST_F(HelpButton, ClickShowsTheShippedText)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_DATA_DIR "/Tajekoztato.inf"), kHelpFile));
    Start();
    EXPECT_TRUE(TheInfo()->isHidden());
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([] { return TheInfo()->isVisible(); }));
    EXPECT_EQ(MemoLines(*TheInfo()->mmInfo).at(0), "Tájékoztató – Kalvo");
    EXPECT_EQ(TheInfo()->frameGeometry().topLeft(), kInfoPlace);
    EXPECT_EQ(Main().frameGeometry().topLeft(), kMainPlace);
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(HelpButton, AltHWithoutTheFileShowsTheMessageAndNoErrorBox)
{
    Start();
    QTest::keyClick(&Main(), Qt::Key_H, Qt::AltModifier);
    ExpectInfoShown({kMissing});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HelpButton, EveryClickReloads)
{
    WriteFile(kHelpFile, "egy\r\n");
    Start();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectInfoShown({"egy"});

    WriteFile(kHelpFile, "kett\xF5\r\nh\xE1rom\r\n");
    ReturnToMainWindow();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectInfoShown({"kettő", "három"});

    ASSERT_TRUE(QFile::remove(kHelpFile));
    ReturnToMainWindow();
    QTest::keyClick(&Main(), Qt::Key_H, Qt::AltModifier);
    ExpectInfoShown({kMissing});
}

TEST_F(HelpButton, EachButtonPlacesOnlyItsOwnWindowAndTheMainWindow)
{
    WriteFile(kHelpFile, "info\r\n");
    Start();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return Dist().isVisible(); }));
    const QPoint distPlace(550, 1);
    EXPECT_EQ(Dist().frameGeometry().topLeft(), distPlace);

    // Help with the distribution window open: that window stays where it is,
    // even when the user has moved it.
    Dist().move(600, 50);
    ReturnToMainWindow();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectInfoShown({"info"});
    EXPECT_TRUE(Dist().isVisible());
    EXPECT_EQ(Dist().frameGeometry().topLeft(), QPoint(600, 50));

    // Eloszlás with the information window open: it stays where it is, and the
    // main window keeps the top the help button gave it.
    TheInfo()->move(20, 30);
    ReturnToMainWindow();
    QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
    // The distribution window is already visible, so visibility cannot show that the click was
    // handled; its move from (600, 50) back to distPlace can.
    EXPECT_TRUE(WaitUntil([&] { return Dist().frameGeometry().topLeft() == distPlace; }));
    // The Eloszlás button is expected to set the main window's left edge to 40 but not its top,
    // which stays at 430 from the help click: (40, 430).
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(40, kMainPlace.y()));
    EXPECT_TRUE(TheInfo()->isVisible());
    EXPECT_EQ(TheInfo()->frameGeometry().topLeft(), QPoint(20, 30));
    EXPECT_EQ(MemoLines(*TheInfo()->mmInfo), Lines{"info"});

    // And Help once more puts back its own window only.
    ReturnToMainWindow();
    QTest::mouseClick(Main().bbInfo, Qt::LeftButton);
    ExpectInfoShown({"info"});
    EXPECT_EQ(Dist().frameGeometry().topLeft(), distPlace);
}

} // namespace
