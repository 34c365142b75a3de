// The batch mode against the box: each graph file run by the window (its
// box answered and read) and by RunOnFile with the same clock gives the same
// title, text and details; the program itself with --print, with no display
// to reach, prints the same apart from the seconds and ends with the right
// code; --help needs no display; a named graph file is read and named.
#include "GrevanPrint.h"
#include "GrevanBoxes.h"
#include "RunWindow.h"

#include "CaseTable.h"
#include "GraphGenerator.h"
#include "GuiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <regex>

#include <gtest/gtest.h>

namespace {

using grevan_test::PrintTo;

struct PrintCase {
    const char* name;
    QByteArray bytes; // the graph file's content; empty for no file
};

// clang-format off
const PrintCase PrintCases[] = {
    {"Chain", ChainGraph()},
    {"Generated", QByteArray::fromStdString(GenerateGraphText(20270102))},
    {"CrLfLines", "1 2 5\r\n2 3 7\r\n"},
    {"StuckAtAnAbsentNeighbour", "1 2 5\n2 3 7\n"},
    {"MalformedNumber", "1 2 5\n3 q 4\n"},
    {"VertexOutOfRange", "1 2 5\n-1 3 4\n"},
    {"EmptyFile", ""},
    {"MissingFile", QByteArray()},
    {"EdgesListedBothWays", "1 2 5\n2 3 7\n2 1 5\n3 2 7\n"},
    {"OverwriteBeforeABadNumber", "1 2 5\n2 1 6\n3 q 4\n"},
};
// clang-format on

// The box as the batch mode prints it, from what the answerer saw.
std::string Printed(const SeenBox& box)
{
    QString text = box.text;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return (box.title + QLatin1Char('\n') + text + QStringLiteral("\n\n") + box.detailedText + QLatin1Char('\n'))
        .toStdString();
}

class PrintAsBox : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintAsBox, SameTitleTextAndDetails)
{
    const PrintCase& c = GetParam();
    for (const bool named : {false, true}) {
        RunFolder folder;
        const QString name = named ? QStringLiteral("osztaly graf.txt") : QStringLiteral("gm1000.08");
        if (std::string_view(c.name) != "MissingFile") {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        if (named)
            UseGraphFile(name.toStdString());
        RunFolder::Readings({5000, 6234});
        BoxAnswerer answerer;
        {
            TGr window;
        }
        ASSERT_EQ(answerer.boxes.size(), 1u);
        RunFolder::Readings({5000, 6234});
        const std::string printed = PrintedBox(RunOnFile(named ? name.toStdString() : GraphFileName));
        if (named) {
            EXPECT_EQ(printed, Printed(answerer.boxes[0]));
            EXPECT_TRUE(answerer.boxes[0].text.startsWith(QStringLiteral("A gráf fájlja: osztaly graf.txt\r")));
        } else {
            // Unnamed, the box says nothing of a file; the batch names each.
            const std::string line = "A gráf fájlja: gm1000.08\n";
            std::string unnamed = printed;
            unnamed.erase(unnamed.find(line), line.size());
            EXPECT_EQ(unnamed, Printed(answerer.boxes[0]));
            EXPECT_FALSE(answerer.boxes[0].text.contains(QStringLiteral("fájlja")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GrevanPrint, PrintAsBox, testing::ValuesIn(PrintCases), grevan_test::RowName{});

TEST(UseGraphFile, TheFileStaysWhereItWasNamedWhenTheFolderChanges)
{
    RunFolder folder;
    QFile file(QStringLiteral("named.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ChainGraph());
    file.close();
    UseGraphFile("named.txt");
    // As a --folder start enters its folder after the command line is read.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("elsewhere")));
    RunFolder::Readings({0, 10});
    BoxAnswerer answerer;
    {
        TGr window;
    }
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].title, QStringLiteral("Information"));
    EXPECT_TRUE(answerer.boxes[0].text.startsWith(QStringLiteral("A gráf fájlja: named.txt\rA minimális")));
}

// The program run with no display to reach and no platform chosen.
struct Ran {
    int code = -1;
    QByteArray out;
};
Ran RunProgram(const QStringList& arguments, const QString& output = {})
{
    QProcess process;
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(GREVAN_BINARY), arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput()};
}

std::string WithoutSeconds(std::string text)
{
    static const std::regex seconds("A program [0-9.]+ másodperc");
    return std::regex_replace(text, seconds, "A program * másodperc");
}

// The overwrites are counted and the first one's place found after the
// seconds are taken, in a run that succeeds and in one that fails.
TEST(GrevanPrint, OverwritesAreToldWithTheirPlace)
{
    const std::pair<const char*, const char*> rows[] = {
        {"1 2 5\n2 3 7\n2 1 5\n3 2 7\n", "az első a(z) 3. sor 1. oszlopában"},
        {"1 2 5\n2 1 6\n3 q 4\n", "az első a(z) 2. sor 1. oszlopában"},
    };
    for (const auto& [bytes, place] : rows) {
        RunFolder folder;
        QFile file(QStringLiteral("gm1000.08"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const std::string details = RunOnFile(GraphFileName).Details;
        EXPECT_NE(details.find("Felülírt él"), std::string::npos) << bytes;
        EXPECT_NE(details.find(place), std::string::npos) << details;
    }
}

TEST(GrevanPrint, TheProgramWithoutADisplay)
{
    RunFolder folder;
    const std::string good = "good", stuck = "stuck", missing = "missing";
    {
        QFile file(QString::fromStdString(good));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ChainGraph());
        QFile other(QString::fromStdString(stuck));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("1 2 5\n2 3 7\n");
    }
    DecimalSeparator = ".";
    const auto expected = [](const std::vector<std::string>& files) {
        std::string all;
        for (const std::string& file : files) {
            // The error box's title is the program file's name: grevan there, the tests' here.
            std::string printed = PrintedBox(RunOnFile(file));
            if (printed.rfind(ProgramName() + "\n", 0) == 0)
                printed.replace(0, ProgramName().size(), "grevan");
            all += (all.empty() ? "" : "\n") + printed;
        }
        return WithoutSeconds(all);
    };
    struct Row {
        std::vector<std::string> files;
        int code;
    };
    for (const Row& row : {Row{{good}, 0}, Row{{good, good}, 0}, Row{{good, stuck}, 1}, Row{{missing, good}, 1}}) {
        QStringList arguments{QStringLiteral("--print")};
        for (const std::string& file : row.files)
            arguments << QString::fromStdString(file);
        const Ran ran = RunProgram(arguments);
        EXPECT_EQ(ran.code, row.code) << arguments.join(' ').toStdString();
        EXPECT_EQ(WithoutSeconds(ran.out.toStdString()), expected(row.files)) << arguments.join(' ').toStdString();
    }
    EXPECT_EQ(RunProgram({QStringLiteral("--print")}).code, 2) << "no file";
    EXPECT_EQ(RunProgram({QStringLiteral("--print"), QStringLiteral("--bogus"), QStringLiteral("good")}).code, 2);
    EXPECT_EQ(RunProgram({QStringLiteral("one"), QStringLiteral("two")}).code, 2) << "two graph files";
    EXPECT_EQ(RunProgram({QStringLiteral("--print"), QStringLiteral("good")}, QStringLiteral("/dev/full")).code, 1)
        << "output that cannot be written fails the run";
    const Ran help = RunProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("--print FILE...")) << help.out.toStdString();
}

} // namespace
