// The run's boxes' details behind Qt's details button, through the real
// widgets: what the load read and found and, after a walk, the lesson.
#include "RunWindow.h"

#include "CaseTable.h"
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "LessonText.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using grevan_test::PrintTo;

// Every box has its details behind Qt's details button, hidden until the
// button is clicked: what the load read and found and, after a walk, the
// walk beside the true tree; one fact a line.
struct DetailsCase {
    const char* name;
    std::optional<QByteArray> file = std::nullopt; // none: no graph file
    QStringList lines;
};

// The line on the cells of row 0 that no triple set: `after` says what the
// walk and the tree make of them.
QString UnsetRowZero(int cells, const char* after)
{
    return QString::fromUtf8("A 0. sor %1 celláját egyetlen hármas sem állította be: súlyuk 0, mert az olvasó a 0. "
                             "sort és a 0. oszlopot kezdőértékükön hagyja")
               .arg(cells)
           + QString::fromUtf8(after);
}

// clang-format off
const DetailsCase DetailsCases[] = {
    {.name = "Report", .file = ChainGraph(),
     .lines = {QString::fromUtf8("Beolvasott hármasok: 999"), QString::fromUtf8("A lista vége: a fájl vége."),
               QString::fromUtf8("Az utolsó súly után üres karakterek állnak, ezért az olvasó a (0, 0, 0) záró hármast is tárolta."),
               QString::fromUtf8("Csúcsok: 1000 szerepel az 1000-ből."),
               UnsetRowZero(999, ", és a bejárás és a feszítőfa ezeket is élnek veszi."),
               QString::fromUtf8("A mohó bejárás hossza: 998 (999 lépés)."),
               QString::fromUtf8("A minimális feszítőfa valódi hossza (Prim\u2011algoritmus): 0."),
               QString::fromUtf8("Eltérés a fától: 998 (a fa hossza 0, ezért százalék nem adható).")}},
    {.name = "StuckWalk", .file = QByteArray("1 2 3\r\n"),
     .lines = {QString::fromUtf8("Beolvasott hármasok: 1"),
               QString::fromUtf8("A lista vége: kocsivissza (CR) a(z) 1. sor végén."),
               QString::fromUtf8("Csúcsok: 2 szerepel az 1000-ből. Az első tíz hiányzó: 0, 3, 4, 5, 6, 7, 8, 9, 10, 11."),
               QString::fromUtf8("A mohó bejárás hossza: 0 (0 lépés)."),
               QString::fromUtf8("A minimális feszítőfa valódi hossza (Prim\u2011algoritmus): 3.")}},
    {.name = "MalformedNumber", .file = QByteArray("0 1 2\n3 q 4\n"),
     .lines = {QString::fromUtf8("Beolvasott hármasok: 1"), QString::fromUtf8("Hibás szám a(z) 2. sor 3. oszlopában: „q”."),
               QString::fromUtf8("Csúcsok: 2 szerepel az 1000-ből. Az első tíz hiányzó: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11.")}},
    {.name = "MissingFile", .lines = {QString::fromUtf8("A gráf fájlja nem nyitható meg: No such file or directory.")}},
};
// clang-format on

// The lesson's lines after a load and walk of `bytes` on a fresh record, as
// the core tells them; none when the load fails.
QStringList LessonLines(const QByteArray& bytes)
{
    auto graph = std::make_unique<TGraph>();
    TLoadDetails load;
    try {
        LoadGraph(*graph, GraphBytes(bytes.toStdString()), load);
    } catch (const GraphError&) {
        return {};
    }
    const TWalk walk = GreedyWalk(*graph);
    QStringList lines;
    for (const std::string& line : LessonDetailLines(ComputeLesson(*graph, load, walk), DecimalSeparator))
        lines << QString::fromStdString(line);
    return lines;
}

QByteArray ShippedGraph()
{
    QFile file(QStringLiteral(GREVAN_DATA_DIR "/gm1000.08"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BoxDetails : public testing::TestWithParam<DetailsCase> {};

TEST_P(BoxDetails, BehindTheDetailsButton)
{
    const DetailsCase& c = GetParam();
    RunFolder folder(c.file);
    BoxAnswerer answerer(BoxAnswerer::OpenDetails);
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.detailsButton, QStringLiteral("Show Details..."));
    EXPECT_TRUE(box.detailsHiddenAtFirst);
    // A walk's lines are followed by the lesson's.
    EXPECT_EQ(box.detailedText.split(QChar('\n')), c.lines + (c.file ? LessonLines(*c.file) : QStringList()));
    EXPECT_EQ(box.shownDetails, box.detailedText) << "clicking the button shows them";
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
}

INSTANTIATE_TEST_SUITE_P(TGrDetails, BoxDetails, testing::ValuesIn(DetailsCases), grevan_test::RowName{});

// The whole program on the shipped graph, read as a user would: the details
// button clicked, the walk's 1074 beside the true tree's 1018.
TEST(ProgramRunDefault, DetailsShowTheTrueTree)
{
    RunFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(GREVAN_DATA_DIR "/gm1000.08"), QStringLiteral("gm1000.08")));
    BoxAnswerer answerer(BoxAnswerer::OpenDetails);
    const ProgramEnd run = RunWholeProgram();
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("Information"));
    EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("A minimális feszítofa hossza: 1074\rA program ")))
        << box.text.toStdString();
    // The start-up has read the separator from the user's locale.
    const QString percent = QString::fromStdString("5" + DecimalSeparator + "5");
    EXPECT_EQ(box.shownDetails,
              QString::fromUtf8(
                  "Beolvasott hármasok: 499501\n"
                  "A lista vége: a fájl vége.\n"
                  "Az utolsó súly után üres karakterek állnak, ezért az olvasó a (0, 0, 0) záró hármast is tárolta.\n"
                  "Csúcsok: 1000 szerepel az 1000-ből.\n"
                  "A mohó bejárás hossza: 1074 (999 lépés).\n"
                  "A minimális feszítőfa valódi hossza (Prim\u2011algoritmus): 1018.\n"
                  "A mohó bejárás ennél ")
                  + percent + QString::fromUtf8("%-kal hosszabb.\n") + LessonLines(ShippedGraph()).join(QChar('\n')));
}

} // namespace
