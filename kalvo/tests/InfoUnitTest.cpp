// The information window through its real widgets on the offscreen platform:
// what the memo shows for each kind of help file, where both windows end up,
// and what survives hiding and reloading. Every test works in a temporary
// working folder of its own.
#include "InfoUnit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace std::string_literals;

const QString kMissing = QStringLiteral("Nem található a \"Tajekoztato.inf\" fájl!");
const QPoint kInfoPlace(1, 1);
const QPoint kMainPlace(500, 430);

QStringList MemoLines(const QPlainTextEdit& memo)
{
    QStringList lines;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

class InfoWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        main.setWindowTitle(QStringLiteral("main"));
        main.resize(504, 300);
        main.move(200, 150);
        main.show();
    }
    void TearDown() override { QDir::setCurrent(oldCurrent); }

    void WriteInfo(const std::string& bytes)
    {
        QFile f(dir.filePath(QStringLiteral("Tajekoztato.inf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }
    void Click() { ASSERT_NO_THROW(InfoMegjelenites(info, main)); }
    void ExpectPlaced()
    {
        EXPECT_TRUE(info.isVisible());
        EXPECT_EQ(info.frameGeometry().topLeft(), kInfoPlace);
        EXPECT_EQ(main.frameGeometry().topLeft(), kMainPlace);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    const QString oldCurrent = QDir::currentPath();
    QTemporaryDir dir;
    QWidget main;
    TfmInfo info;
};

TEST_F(InfoWindow, StartsHiddenWithOneEmptyLine)
{
    EXPECT_TRUE(info.isHidden());
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Tájékoztató"));
    EXPECT_EQ(info.size(), QSize(468, 440));
    EXPECT_EQ(MemoLines(*info.mmInfo), QStringList{QString()});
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
    std::string bytes;
    QStringList lines;
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

class InfoFile : public InfoWindow, public testing::WithParamInterface<FileCase> {};

TEST_P(InfoFile, MemoShowsItsLinesAndWindowsArePlaced)
{
    WriteInfo(GetParam().bytes);
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), GetParam().lines);
    ExpectPlaced();
}

// Code page 1250 bytes of the Hungarian letters, small and capital.
const std::string kHuCp1250 = "\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB \xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB";
const std::string kHuUtf8 = "áéíóöőúüű ÁÉÍÓÖŐÚÜŰ";
const QString kHu = QStringLiteral("áéíóöőúüű ÁÉÍÓÖŐÚÜŰ");

const FileCase kFileCases[] = {
    {"Present", "Els\xF5 sor\r\nM\xE1sodik sor\r\n", {QStringLiteral("Első sor"), QStringLiteral("Második sor")}},
    {"Empty", "", {QString()}},
    {"OnlyALineEnd", "\r\n", {QString()}},
    {"ZeroByte", "eleje\r\nk\xF6z\xE9p\0v\xE9ge\r\n"s, {QStringLiteral("eleje"), QStringLiteral("közép")}},
    {"LoneCrEnds", "egy\rkett\xF5\rh\xE1rom", {QStringLiteral("egy"), QStringLiteral("kettő"), QStringLiteral("három")}},
    {"LoneLfEnds", "egy\nkett\xF5\nh\xE1rom\n", {QStringLiteral("egy"), QStringLiteral("kettő"), QStringLiteral("három")}},
    {"MixedEnds", "a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
    {"HungarianLettersCp1250", kHuCp1250 + "\r\n", {kHu}},
    {"HungarianLettersUtf8", kHuUtf8 + "\r\n", {kHu}},
    {"HungarianLettersUtf8WithBom", "\xEF\xBB\xBF" + kHuUtf8, {kHu}},
    {"OtherLettersCp1250", "\x8A\xB9\xB3\x9E\xE8 \x8E\xA5\xA3\xC8", {QStringLiteral("Šąłžč ŽĄŁČ")}},
    {"OtherLettersUtf8", "Šąłžč ŽĄŁČ", {QStringLiteral("Šąłžč ŽĄŁČ")}},
    {"PunctuationCp1250", "\x84id\xE9zet\x94 \x96 \x80", {QStringLiteral("„idézet” – €")}},
    {"AsciiWithBom", "\xEF\xBB\xBF" "abc", {"abc"}},
    {"BomBeforeInvalidUtf8", "\xEF\xBB\xBF\xE1", {QString(QChar::ReplacementCharacter)}},
};
INSTANTIATE_TEST_SUITE_P(Kinds, InfoFile, testing::ValuesIn(kFileCases),
    [](const auto& info) { return std::string(info.param.name); });

class Unreadable : public InfoWindow {
protected:
    void ExpectMessage()
    {
        Click();
        EXPECT_EQ(MemoLines(*info.mmInfo), QStringList{kMissing});
        ExpectPlaced();
    }
};

TEST_F(Unreadable, MissingFileGivesTheMessage)
{
    EXPECT_EQ(kMissing.size(), 39);
    ExpectMessage();
}

TEST_F(Unreadable, DirectoryOfThatName)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Tajekoztato.inf")));
    ExpectMessage();
}

TEST_F(Unreadable, PipeOfThatNameIsNotWaitedFor)
{
    ASSERT_EQ(mkfifo(dir.filePath(QStringLiteral("Tajekoztato.inf")).toLocal8Bit().constData(), 0600), 0);
    ExpectMessage();
}

TEST_F(Unreadable, FileWithoutReadPermission)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    WriteInfo("secret");
    ASSERT_EQ(chmod(dir.filePath(QStringLiteral("Tajekoztato.inf")).toLocal8Bit().constData(), 0), 0);
    ExpectMessage();
}

TEST_F(InfoWindow, EveryClickReadsTheFileAnew)
{
    WriteInfo("first\r\n");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), QStringList{"first"});

    WriteInfo("second\r\nthird");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), (QStringList{"second", "third"}));

    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Tajekoztato.inf"))));
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), QStringList{kMissing});

    WriteInfo("back");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), QStringList{"back"});
    ExpectPlaced();
}

TEST_F(InfoWindow, TypedTextIsLostOnReloadAndNeverSaved)
{
    WriteInfo("line one\r\nline two\r\n");
    Click();
    info.activateWindow();
    info.mmInfo->setFocus();
    QTest::keyClicks(info.mmInfo, "typed ");
    QTest::keyClick(info.mmInfo, Qt::Key_Return);
    EXPECT_EQ(MemoLines(*info.mmInfo), (QStringList{"typed ", "line one", "line two"}));

    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), (QStringList{"line one", "line two"}));
    QFile f(dir.filePath(QStringLiteral("Tajekoztato.inf")));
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
    EXPECT_EQ(MemoLines(*info.mmInfo), QStringList{"and typed kept"});
    EXPECT_TRUE(main.isVisible());

    info.show(); // shown again, e.g. by something other than the help button
    EXPECT_EQ(MemoLines(*info.mmInfo), QStringList{"and typed kept"});
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), QStringList{"kept"});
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

TEST_F(InfoWindow, ShippedHelpTextShowsInHungarian)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_DATA_DIR "/Tajekoztato.inf"),
        dir.filePath(QStringLiteral("Tajekoztato.inf"))));
    Click();
    const QStringList lines = MemoLines(*info.mmInfo);
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines[0], QStringLiteral("Tájékoztató – Kalvo"));
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Átlag(InvDb(N))")));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(u'\r') || line.contains(QChar::ReplacementCharacter)) << line.toStdString();
    ExpectPlaced();
}

} // namespace
