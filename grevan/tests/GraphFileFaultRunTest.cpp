// A damaged graph file through the whole program: start-up, the load's
// error box, the event loop, and the program's end by itself. The loads
// themselves, with their memory and time, are GraphFileFaultTest's.
#include "CaseTable.h"
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "RunWindow.h"

#include <QDir>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using grevan_test::PrintTo;

struct RunFaultCase {
    const char* name;
    std::optional<QByteArray> file; // none: a folder named "gm1000.08"
    const char* text;               // the error box's text
};

QByteArray Digits(int count)
{
    return QByteArray(count, '7');
}

// The start of a picture file: its signature and header chunk.
const char PngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x03\xe8";

// clang-format off
const RunFaultCase RunFaultCases[] = {
    {.name = "FolderNamedLikeTheFile", .file = std::nullopt, .text = NotOpenBoxText},
    {.name = "HundredThousandDigitWeight", .file = "1 2 5\n3 4 " + Digits(100000) + "\n", .text = InvalidNumberBoxText},
    {.name = "PictureUnderTheName", .file = QByteArray(PngStart, sizeof PngStart - 1), .text = InvalidNumberBoxText},
};
// clang-format on

class DamagedGraphFileRun : public testing::TestWithParam<RunFaultCase> {};

TEST_P(DamagedGraphFileRun, ErrorBoxThenTheProgramEnds)
{
    const RunFaultCase& c = GetParam();
    RunFolder folder;
    ASSERT_TRUE(folder.IsValid());
    if (c.file)
        ASSERT_NO_FATAL_FAILURE(folder.WriteGraph(*c.file));
    else
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("gm1000.08")));

    BoxAnswerer answerer;
    const ProgramEnd run = RunWholeProgram();

    EXPECT_FALSE(run.timedOut) << "the event loop did not end by itself";
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(Gr, nullptr);
    ASSERT_EQ(answerer.boxes.size(), 1u) << "the error box and nothing else";
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.title, QString::fromStdString(ProgramName()));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
}

INSTANTIATE_TEST_SUITE_P(GraphFileFaults, DamagedGraphFileRun, testing::ValuesIn(RunFaultCases),
                         grevan_test::RowName{});

} // namespace
