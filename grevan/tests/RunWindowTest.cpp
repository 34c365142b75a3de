// The run window and its boxes, through the real widgets: each test puts a
// graph file in a temporary working folder, lets TGr (or the whole start-up)
// run, answers the boxes as a user would and checks what they showed (the
// boxes' details: RunWindowDetailsTest.cpp).
#include "RunWindow.h"

#include "CaseTable.h"
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "LessonText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

using grevan_test::PrintTo;

// Counts the close events that reach run windows.
class CloseCounter : public QObject {
public:
    CloseCounter() { qApp->installEventFilter(this); }
    ~CloseCounter() override { qApp->removeEventFilter(this); }
    int closes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && qobject_cast<TGr*>(watched))
            ++closes;
        return false;
    }
};

// A box of the run's report or warning: its title and icon, only "OK", the
// text laid out as with a line feed for its carriage return, centred.
void ExpectOkBox(const SeenBox& box, const char* title, QMessageBox::Icon icon)
{
    EXPECT_EQ(box.title, QString::fromUtf8(title));
    EXPECT_EQ(box.icon, icon);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(box.asWithLineFeed);
    EXPECT_TRUE(box.centred);
}

TEST(TGrWindow, StoredLayoutHiddenAndDisabled)
{
    RunFolder folder{ChainGraph()};
    BoxAnswerer answerer;
    {
        TGr window;
        EXPECT_EQ(Gr, &window);
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(window.isWindow());
        EXPECT_EQ(window.geometry(), QRect(151, 75, 272, 84));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Minimalis feszitofa kereses"));
        EXPECT_EQ(window.backgroundRole(), QPalette::Button);
        EXPECT_TRUE(window.autoFillBackground());
        EXPECT_EQ(window.palette().color(window.backgroundRole()),
                  QApplication::palette(&window).color(QPalette::Button));
        EXPECT_TRUE(window.isHidden());
        EXPECT_FALSE(window.isEnabled());
        EXPECT_EQ(window.children().size(), 0);
        // The whole run happened during creation: its box has come and gone.
        EXPECT_EQ(answerer.boxes.size(), 1u);
    }
    EXPECT_EQ(Gr, nullptr);
}

struct ReportCase {
    const char* name;
    const char* separator;
    std::int64_t elapsed;
    const char* seconds;
};

// clang-format off
const ReportCase ReportCases[] = {
    {.name = "CommaLocale", .separator = ",", .elapsed = 1234, .seconds = "1,234"},
    {.name = "PointLocale", .separator = ".", .elapsed = 1234, .seconds = "1.234"},
    {.name = "FortyMilliseconds", .separator = ",", .elapsed = 40, .seconds = "0,04"},
    {.name = "FasterThanTheClock", .separator = ",", .elapsed = 0, .seconds = "0"},
};
// clang-format on

class ReportBox : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportBox, InformationWithTwoLines)
{
    const ReportCase& c = GetParam();
    RunFolder folder{ChainGraph()};
    DecimalSeparator = c.separator;
    RunFolder::Readings({100000, 100000 + c.elapsed});
    BoxAnswerer answerer;
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes[0];
    const QString expected = QString::fromUtf8("A minimális feszítofa hossza: 998\rA program ")
                             + QString::fromUtf8(c.seconds) + QString::fromUtf8(" másodperc alatt futott le.");
    EXPECT_EQ(box.text, expected);
    EXPECT_EQ(box.labelText, expected) << "the carriage return stays in the label's text";
    ExpectOkBox(box, "Information", QMessageBox::Information);
    EXPECT_EQ(box.labelLines, 2);
    EXPECT_TRUE(box.brokenAtCr);
}

INSTANTIATE_TEST_SUITE_P(TGrReport, ReportBox, testing::ValuesIn(ReportCases), grevan_test::RowName{});

struct ErrorCase {
    const char* name;
    std::optional<QByteArray> file = std::nullopt; // none: no graph file
    bool directory = false;                        // a folder named gm1000.08
    const char* text;
};

// clang-format off
const ErrorCase ErrorCases[] = {
    {.name = "MissingFile", .text = NotOpenBoxText},
    {.name = "FolderInPlaceOfFile", .directory = true, .text = NotOpenBoxText},
    {.name = "MalformedNumber", .file = QByteArray("1 2 5\n3 q 4\n"), .text = InvalidNumberBoxText},
    {.name = "VertexOutOfRange", .file = QByteArray("1 2 5\n-1 3 4\n"), .text = "Vertex number out of range: -1."},
};
// clang-format on

class ErrorBox : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorBox, StopIconProgramNameNoReport)
{
    const ErrorCase& c = GetParam();
    RunFolder folder(c.file);
    if (c.directory)
        QDir().mkdir(QStringLiteral("gm1000.08"));
    BoxAnswerer answerer;
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u) << "no report after the error";
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.title, QStringLiteral("grevan_gui_tests"));
    EXPECT_EQ(QString::fromStdString(ProgramName()), QStringLiteral("grevan_gui_tests"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(box.centred);
    EXPECT_TRUE(window.isHidden());
    EXPECT_FALSE(window.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(TGrErrors, ErrorBox, testing::ValuesIn(ErrorCases), grevan_test::RowName{});

TEST(WarningBox, StuckWalkWarnsInPlaceOfTheReport)
{
    RunFolder folder;
    // No blank after the last number: no end triple, vertex 0 is absent.
    folder.WriteGraph("1 2 3");
    RunFolder::Readings({7000, 7012});
    BoxAnswerer answerer;
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.text, QString::fromUtf8("A bejárás elakadt a(z) 1. lépésben a(z) 0. csúcsnál: "
                                          "a csúcs nem szerepel a gráfban.\r"
                                          "A program 0,012 másodperc alatt futott le."));
    ExpectOkBox(box, "Warning", QMessageBox::Warning);
    // The long first line may wrap; the carriage return breaks the line.
    EXPECT_GE(box.labelLines, 2);
}

TEST(WarningBox, AbsentCandidateNamesTheNeighbour)
{
    RunFolder folder{"1 2 3\n"};
    BoxAnswerer answerer;
    TGr window;
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].text, QString::fromUtf8("A bejárás elakadt a(z) 1. lépésben a(z) 0. csúcsnál: "
                                                        "a szomszéd, a(z) 3. csúcs nem szerepel a gráfban.\r"
                                                        "A program 0 másodperc alatt futott le."));
}

TEST(Zar, FirstActivationClosesTheWindowOnce)
{
    RunFolder folder{ChainGraph()};
    BoxAnswerer answerer;
    CloseCounter counter;
    TGr window;
    window.show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(counter.closes, 1);
    EXPECT_FALSE(window.isVisible());
    QApplication::sendEvent(&window, &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.closes, 1);
}

// Swallows the activations of one window, as a window system that never
// activates a shown window would.
class ActivationBlocker : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::WindowActivate; }
};

TEST(Zar, WindowNeverActivatedClosesOnFirstShowing)
{
    RunFolder folder{ChainGraph()};
    BoxAnswerer answerer;
    CloseCounter counter;
    TGr window;
    ActivationBlocker blocker;
    window.installEventFilter(&blocker);
    window.show();
    window.activateWindow();
    EXPECT_EQ(counter.closes, 0) << "closes once the showing is done, not during it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.closes == 1; }, 5000));
    EXPECT_FALSE(window.isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.closes, 1);
}

// The whole program: start-up, box, event loop, end.
struct RunCase {
    const char* name;
    std::optional<QByteArray> file = std::nullopt; // none: no graph file
    QMessageBox::Icon icon;
};

// clang-format off
const RunCase RunCases[] = {
    {.name = "Report", .file = ChainGraph(), .icon = QMessageBox::Information},
    {.name = "LoadError", .icon = QMessageBox::Critical},
    {.name = "StuckWalk", .file = QByteArray("5 6 7"), .icon = QMessageBox::Warning},
};
// clang-format on

class ProgramRun : public testing::TestWithParam<RunCase> {};

TEST_P(ProgramRun, EndsByItselfAfterTheBox)
{
    const RunCase& c = GetParam();
    RunFolder folder(c.file);
    BoxAnswerer answerer;
    CloseCounter counter;

    const ProgramEnd run = RunWholeProgram();

    EXPECT_FALSE(run.timedOut) << "the event loop did not end by itself";
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].icon, c.icon);
    EXPECT_EQ(counter.closes, 1) << "Zar closed the window";
    EXPECT_EQ(Gr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Grevan, ProgramRun, testing::ValuesIn(RunCases), grevan_test::RowName{});

TEST(ProgramRunDefault, ReportsTheDefaultGraph)
{
    RunFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(GREVAN_DATA_DIR "/gm1000.08"), QStringLiteral("gm1000.08")));
    BoxAnswerer answerer;
    EXPECT_EQ(RunGrevan(*qApp), 0);
    qApp->setQuitOnLastWindowClosed(true);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const QString text = answerer.boxes[0].text;
    // 1074: the walk's total on the shipped graph, the same by both walks
    // (DefaultGraph tests of the core).
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("A minimális feszítofa hossza: 1074\rA program ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(" másodperc alatt futott le."))) << text.toStdString();
    EXPECT_EQ(answerer.boxes[0].title, QStringLiteral("Information"));
}

TEST(DecimalSeparator, OneCharacterOfTheLocale)
{
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::Hungarian, QLocale::Hungary)), ",");
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), ".");
    EXPECT_EQ(DecimalSeparatorOf(QLocale::c()), ".");
    // Arabic uses U+066B, one character that takes two bytes in UTF-8.
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::Arabic, QLocale::Egypt)), "\xd9\xab");
}

} // namespace
