// The run's boxes with their details open, through the real widgets on the
// offscreen platform: every line shows without scrolling (up to fifteen) in
// at most two rows, no row ends at the non-breaking hyphen, the box grows
// downward and stays on the screen, and on a small screen the run window
// and the box stay on it.
#include "RunWindow.h"

#include "CaseTable.h"
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "ScreenProbe.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

namespace {

using grevan_test::PrintTo;

// A malformed number of 40 bytes far into a long file: the longest place
// line of a bad token ("... a(z) 12345. sor 601. oszlopában: „<its first 32
// bytes>…” (40 karakter; ...)").
QByteArray FarBadToken()
{
    QByteArray text;
    for (int line = 1; line < 12345; ++line)
        text += "1 2 3\n";
    return text + QByteArray(600, ' ') + QByteArray(38, '9') + "q!\n";
}

// ---- The details on the screen ----------------------------------------------------------

// How the opened details looked.
struct SeenDetails {
    int scrollRange = -1;   // how far the details area scrolls; 0: everything shows
    bool scrollBar = false; // the details area shows its scroll bar
    int lines = 0;          // the details' lines
    int mostRows = 0;       // the rows its longest line takes
    int placeLineRows = 0;  // the rows the line of a bad token's place takes (0: none)
    bool inside = false;    // the box's outer frame within the screen's available area
    int widthClosed = 0;    // the box's width before and after opening
    int widthOpen = 0;
    int heightClosed = 0;
    int heightOpen = 0;
};

// Opens the details with a click and reads them.
BoxAnswerer::Action ReadOpenedDetails(SeenDetails& seen)
{
    return [&seen](QDialog& box) {
        seen.widthClosed = box.width();
        seen.heightClosed = box.height();
        QTest::mouseClick(DetailsButton(box), Qt::LeftButton);
        // The layout and the scroll bar follow in events of their own.
        QTest::qWait(50);
        QTextEdit* area = DetailsArea(box);
        seen.scrollRange = area->verticalScrollBar()->maximum();
        seen.scrollBar = area->verticalScrollBar()->isVisible();
        seen.lines = area->document()->blockCount();
        for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next()) {
            const int rows = block.layout()->lineCount();
            seen.mostRows = std::max(seen.mostRows, rows);
            if (block.text().startsWith(QString::fromUtf8("Hibás szám")))
                seen.placeLineRows = rows;
        }
        seen.inside = box.screen()->availableGeometry().contains(box.frameGeometry());
        seen.widthOpen = box.width();
        seen.heightOpen = box.height();
    };
}

struct FitCase {
    const char* name;
    std::optional<QByteArray> file = std::nullopt; // none: the shipped graph
    bool badToken = false;
};

// clang-format off
const FitCase FitCases[] = {
    {.name = "DefaultGraph"},
    {.name = "RowZeroLine", .file = ChainGraph()},
    {.name = "FarBadToken", .file = FarBadToken(), .badToken = true},
    {.name = "StuckWalk", .file = QByteArray("1 2 3\r\n2 3 4\r\n")},
};
// clang-format on

class OpenedDetails : public testing::TestWithParam<FitCase> {};

TEST_P(OpenedDetails, ShowEveryLineInAtMostTwoRowsAndKeepTheBoxOnTheScreen)
{
    const FitCase& c = GetParam();
    RunFolder folder;
    if (c.file)
        folder.WriteGraph(*c.file);
    else
        ASSERT_TRUE(QFile::copy(QStringLiteral(GREVAN_DATA_DIR "/gm1000.08"), QStringLiteral("gm1000.08")));
    SeenDetails seen;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, ReadOpenedDetails(seen));
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u);
    // Fifteen lines show; more scroll.
    if (seen.lines <= 15)
        EXPECT_EQ(seen.scrollRange, 0) << "the details scroll";
    else {
        EXPECT_GT(seen.scrollRange, 0) << "the details do not scroll";
        EXPECT_TRUE(seen.scrollBar) << "the details scroll with no scroll bar to show it";
    }
    EXPECT_GE(seen.mostRows, 1);
    EXPECT_LE(seen.mostRows, 2);
    if (c.badToken) {
        EXPECT_EQ(seen.placeLineRows, 2) << "the place line is long enough for two rows, no more";
    }
    EXPECT_TRUE(seen.inside);
    EXPECT_EQ(seen.widthOpen, seen.widthClosed) << "the box grows downward only";
    EXPECT_GT(seen.heightOpen, seen.heightClosed);
    EXPECT_TRUE(answerer.boxes[0].centred);
}

INSTANTIATE_TEST_SUITE_P(Boxes, OpenedDetails, testing::ValuesIn(FitCases), grevan_test::RowName{});

std::string Lines(int count, int wordsEach)
{
    std::string text;
    for (int line = 1; line <= count; ++line) {
        text += (line > 1 ? "\n" : "") + std::to_string(line) + ". sor";
        for (int word = 0; word < wordsEach; ++word)
            text += " szó";
    }
    return text;
}

TEST(OpenedDetailsOfMoreThanFifteenLines, ShowFifteenAndScroll)
{
    int viewport = 0;
    qreal fifteenthBottom = 0;
    qreal sixteenthBottom = 0;
    int scrollRange = 0;
    bool scrollBar = false;
    BoxAnswerer answerer(BoxAnswerer::OpenDetails, [&](QDialog& box) {
        QTest::qWait(50);
        QTextEdit* area = DetailsArea(box);
        const QAbstractTextDocumentLayout* layout = area->document()->documentLayout();
        viewport = area->viewport()->height();
        fifteenthBottom = layout->blockBoundingRect(area->document()->findBlockByNumber(14)).bottom();
        sixteenthBottom = layout->blockBoundingRect(area->document()->findBlockByNumber(15)).bottom();
        scrollRange = area->verticalScrollBar()->maximum();
        scrollBar = area->verticalScrollBar()->isVisible();
    });
    ShowInformationBox("Sok sor", Lines(20, 1));
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_GT(scrollRange, 0);
    EXPECT_TRUE(scrollBar) << "the lines past the fifteenth are reached by no scroll bar";
    EXPECT_LE(fifteenthBottom, viewport) << "the fifteenth line shows whole";
    EXPECT_GT(sixteenthBottom, viewport) << "the sixteenth does not";
}

TEST(OpenedDetailsTallerThanTheScreen, ScrollInABoxThatStaysOnTheScreen)
{
    SeenDetails seen;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, ReadOpenedDetails(seen));
    // Fifteen lines, each longer than two rows of the widest box: more
    // rows than the screen has room for.
    ShowWarningBox("Hosszú sorok", Lines(15, 120));
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_GT(seen.scrollRange, 0);
    EXPECT_TRUE(seen.inside);
    EXPECT_LE(seen.heightOpen, QGuiApplication::primaryScreen()->availableGeometry().height());
}

// "Prim-algoritmus" is written with a non-breaking hyphen: the details'
// letters have it, and however narrow the area, no row ends at it.
TEST(DetailsText, PrimAlgorithmKeepsItsHyphen)
{
    const QString line = QString::fromUtf8("A minimális feszítőfa valódi hossza (Prim\u2011algoritmus): 1018.");
    int breaksInside = -1;
    bool drawn = false;
    BoxAnswerer answerer(BoxAnswerer::OpenDetails, [&](QDialog& box) {
        QTextEdit* area = DetailsArea(box);
        drawn = QFontMetrics(area->font()).inFont(QChar(0x2011));
        breaksInside = 0;
        QTextDocument document;
        document.setDefaultFont(area->font());
        document.setPlainText(line);
        for (int width = 40; width < 600; width += 7) {
            document.setTextWidth(width);
            QTextLayout* layout = document.firstBlock().layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine row = layout->lineAt(i);
                const QString text = line.mid(row.textStart(), row.textLength());
                breaksInside += text.endsWith(QChar(0x2011)) || text.endsWith(QStringLiteral("Prim"));
            }
        }
    });
    ShowInformationBox("szöveg", line.toStdString());
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_TRUE(drawn) << "the letters have no non-breaking hyphen";
    EXPECT_EQ(breaksInside, 0);
}

// ---- A small screen -------------------------------------------------------------------

constexpr char ScreenProbeVariable[] = "GREVAN_SMALL_SCREEN_PROBE";

// Runs this binary again on an offscreen screen of 400 x 300, where the
// run window's stored place (151, 75, 272 x 84) reaches past the right edge
// and the box with its details open would not fit, and reads what the probe
// saw (RunScreenProbe).
TEST(OnASmallScreen, TheRunWindowMovesTheLeastDistanceAndTheBoxStaysOnIt)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString config = scratch.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 400, "height": 300,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ScreenProbeVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(probe.waitForFinished(60000)) << "the probe did not end";
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QStringList seen = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(seen.size(), 3) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seen[0].toStdString(), "screen 0 0 400 300");
    EXPECT_EQ(seen[1].toStdString(), "run window 128 75 272 84") << "moved left just enough, its top kept";
    EXPECT_EQ(seen[2].toStdString(), "box inside");
}

} // namespace

bool IsScreenProbe()
{
    return qEnvironmentVariableIsSet(ScreenProbeVariable);
}

int RunScreenProbe()
{
    RunFolder folder{ChainGraph()};
    SeenDetails seen;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, ReadOpenedDetails(seen));
    QRect runWindow;
    struct ShowWatch : QObject {
        QRect* seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<TGr*>(watched))
                *seen = static_cast<QWidget*>(watched)->frameGeometry();
            return false;
        }
    } watch;
    watch.seen = &runWindow;
    qApp->installEventFilter(&watch);
    const ProgramEnd end = RunWholeProgram();
    qApp->removeEventFilter(&watch);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("screen %d %d %d %d\n", screen.x(), screen.y(), screen.width(), screen.height());
    std::printf("run window %d %d %d %d\n", runWindow.x(), runWindow.y(), runWindow.width(), runWindow.height());
    std::printf("box %s\n", seen.inside ? "inside" : "outside");
    return end.timedOut || answerer.boxes.size() != 1 ? 1 : 0;
}
