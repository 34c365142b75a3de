// The information window's memo for each kind of help file, through its real
// widgets on the offscreen platform: line ends and code pages, files that
// cannot be read, and files past the limits of bytes and lines. Every test
// works in a temporary working folder of its own.
#include "InfoWindowFixture.h"

#include "InfoText.h"

#include "TestSupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <exception>
#include <string>

namespace {

using namespace std::string_literals;
using kalvo_test::PrintTo;
using namespace info_window;

struct FileCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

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

class Unreadable : public InfoWindow {
protected:
    void ExpectMessage()
    {
        Click();
        EXPECT_EQ(MemoLines(*info.mmInfo), Lines{kMissing});
        ExpectPlaced();
    }
};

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

const std::string kTruncatedNote = "(A fájl további része túl nagy, ezért nem látható.)";

TEST_F(InfoWindow, HugeFileShowsItsStartAndSaysSo)
{
    // 3 MiB of numbered lines: only the lines within the first MiB are read.
    std::string bytes;
    int count = 0;
    while (bytes.size() < 3u * 1024 * 1024)
        bytes += "sor " + std::to_string(100000 + count++) + " \xE1rv\xEDzt\xFBr\xF5\r\n";
    WriteInfo(bytes);
    Click();
    const Lines lines = MemoLines(*info.mmInfo);
    const std::size_t lineBytes = std::string("sor 100000 \xE1rv\xEDzt\xFBr\xF5\r\n").size();
    ASSERT_EQ(std::size_t(lines.size()), kInfoLimits.bytes / lineBytes + 1);
    EXPECT_EQ(lines.front(), "sor 100000 árvíztűrő");
    EXPECT_EQ(lines[lines.size() - 2], "sor " + std::to_string(100000 + lines.size() - 2) + " árvíztűrő");
    EXPECT_EQ(lines.back(), kTruncatedNote);
    ExpectPlaced();
}

TEST_F(InfoWindow, AFirstLineLongerThanTheByteLimitLeavesOnlyTheNote)
{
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
    EXPECT_NE(MemoLines(*info.mmInfo).back(), kTruncatedNote);
}

} // namespace
