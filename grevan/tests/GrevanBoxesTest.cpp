// The run's boxes as a desktop user meets them, through the real widgets on
// the offscreen platform: Ctrl+C copies a box, the details show every line
// without scrolling (up to fifteen) and keep the box on the screen, Qt's
// Hungarian translates the details button and nothing else, and on a small
// screen the run window and the box stay on it.
#include "RunWindow.h"

#include "CaseTable.h"
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "ScreenProbe.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTranslator>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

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

QTextEdit* DetailsArea(QDialog& box)
{
    return box.findChild<QTextEdit*>();
}

// Presses Ctrl+C on the box as the keyboard would: to the focused widget,
// through the box's window.
QString CopyWithCtrlC(QDialog& box)
{
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

// ---- Ctrl+C ---------------------------------------------------------------------------

struct CopyCase {
    const char* name;
    std::optional<QByteArray> file = std::nullopt; // none: no graph file
    const char* copiedStart;                       // what the copy starts with
    bool whole = false;                            // copiedStart is the whole copy
};

// clang-format off
const CopyCase CopyCases[] = {
    {.name = "Report", .file = ChainGraph(),
     .copiedStart = "A minimális feszítofa hossza: 998\nA program 0,012 másodperc alatt futott le.\n\n"
                    "Beolvasott hármasok: 999\nA lista vége: a fájl vége.\n"},
    {.name = "StuckWalk", .file = QByteArray("1 2 3"),
     .copiedStart = "A bejárás elakadt a(z) 1. lépésben a(z) 0. csúcsnál: a csúcs nem szerepel a gráfban.\n"
                    "A program 0,012 másodperc alatt futott le.\n\nBeolvasott hármasok: 1\n"},
    {.name = "MissingFile",
     .copiedStart = "I/O error 104.\n\nA gráf fájlja nem nyitható meg: No such file or directory.", .whole = true},
};
// clang-format on

class BoxCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(BoxCopy, CtrlCCopiesTheTextThenAnEmptyLineThenTheDetails)
{
    const CopyCase& c = GetParam();
    RunFolder folder(c.file);
    RunFolder::Readings({100000, 100012});
    QString copied;
    QString details;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&](QDialog& box) {
        copied = CopyWithCtrlC(box);
        details = DetailsArea(box)->toPlainText();
    });
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u);
    const QString start = QString::fromUtf8(c.copiedStart);
    if (c.whole) {
        EXPECT_EQ(copied.toStdString(), start.toStdString());
    } else {
        EXPECT_TRUE(copied.startsWith(start)) << copied.toStdString();
        EXPECT_TRUE(copied.endsWith(QStringLiteral("\n\n") + details)) << copied.toStdString();
    }
    EXPECT_FALSE(copied.contains(QStringLiteral("-----"))) << "not the copy Qt makes on Windows";
    EXPECT_FALSE(copied.contains(QChar('\r')));
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxCopy, testing::ValuesIn(CopyCases), grevan_test::RowName{});

TEST(BoxCopyOfABoxWithoutDetails, CopiesItsTextAlone)
{
    QString copied;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&](QDialog& box) { copied = CopyWithCtrlC(box); });
    ShowInformationBox("egy\rkettő");
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(copied.toStdString(), "egy\nkettő");
}

// What the user has selected is copied as it is: in the opened details, or
// in the box's text.
TEST(BoxCopyOfASelection, CopiesTheSelectionAlone)
{
    RunFolder folder{ChainGraph()};
    QString fromDetails;
    QString fromText;
    QString fromTextWithoutSelection;
    BoxAnswerer answerer(BoxAnswerer::OpenDetails, [&](QDialog& box) {
        QTextEdit* area = DetailsArea(box);
        QTextCursor firstLine(area->document());
        firstLine.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        area->setTextCursor(firstLine);
        fromDetails = CopyWithCtrlC(box);

        area->setTextCursor(QTextCursor(area->document()));
        auto* label = BoxLabel(box);
        label->setFocus();
        fromTextWithoutSelection = CopyWithCtrlC(box);
        label->setSelection(2, 9);
        fromText = CopyWithCtrlC(box);
    });
    TGr window;
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(fromDetails.toStdString(), "Beolvasott hármasok: 999");
    EXPECT_EQ(fromText.toStdString(), "minimális");
    EXPECT_TRUE(fromTextWithoutSelection.startsWith(QString::fromUtf8("A minimális feszítofa hossza: 998\nA program ")))
        << "the focused text without a selection copies the whole box: " << fromTextWithoutSelection.toStdString();
}

// ---- Enter and Escape ----------------------------------------------------------------

// How the details were opened before the key.
enum class Opened {
    No,
    KeepingTheFocus, // the focus stays on OK
    ByAMouseClick,   // the details button takes the focus
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Opened opened;
};

// clang-format off
const KeyCase KeyCases[] = {
    {.name = "EnterWithTheDetailsClosed", .key = Qt::Key_Return, .opened = Opened::No},
    {.name = "EnterWithTheDetailsOpen", .key = Qt::Key_Return, .opened = Opened::KeepingTheFocus},
    {.name = "EscapeWithTheDetailsOpenedByAClick", .key = Qt::Key_Escape, .opened = Opened::ByAMouseClick},
};
// clang-format on

class BoxKeys : public testing::TestWithParam<KeyCase> {};

// Enter presses OK where OK has the focus; Escape answers the box
// wherever the focus is.
TEST_P(BoxKeys, AnswerTheBoxAsEver)
{
    const KeyCase& c = GetParam();
    RunFolder folder{ChainGraph()};
    bool answered = false;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&](QDialog& box) {
        if (c.opened == Opened::KeepingTheFocus)
            DetailsButton(box)->click();
        else if (c.opened == Opened::ByAMouseClick)
            QTest::mouseClick(DetailsButton(box), Qt::LeftButton);
        QTest::keyClick(box.windowHandle(), c.key);
        answered = !box.isVisible();
    });
    TGr window;
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_TRUE(answered);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxKeys, testing::ValuesIn(KeyCases), grevan_test::RowName{});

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

// ---- Qt's Hungarian -------------------------------------------------------------------

struct LanguageCase {
    const char* name;
    std::optional<QByteArray> file = std::nullopt; // none: no graph file
    const char* title;                             // none: the program's name
};

// clang-format off
const LanguageCase LanguageCases[] = {
    {.name = "Report", .file = ChainGraph(), .title = "Information"},
    {.name = "StuckWalk", .file = QByteArray("1 2 3"), .title = "Warning"},
    {.name = "LoadError", .title = nullptr},
};
// clang-format on

class QtsHungarian : public testing::TestWithParam<LanguageCase> {
protected:
    void TearDown() override { QCoreApplication::removeTranslator(&m_translator); }
    QTranslator m_translator;
};

// The texts the program promises stay as they are; only Qt's own, the
// details button's, are Hungarian.
TEST_P(QtsHungarian, TranslatesTheDetailsButtonAlone)
{
    const LanguageCase& c = GetParam();
    if (!m_translator.load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "Qt's Hungarian translation (qtbase_hu.qm, Debian package qt6-translations-l10n) is not "
                        "installed";
    QCoreApplication::installTranslator(&m_translator);
    RunFolder folder(c.file);
    BoxAnswerer answerer(BoxAnswerer::OpenDetails);
    TGr window;

    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes[0];
    EXPECT_EQ(box.title.toStdString(), c.title ? c.title : ProgramName());
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box.detailsButton.toStdString(), "Részletek megjelenítése…");
    EXPECT_EQ(box.detailsButtonOpen.toStdString(), "Részletek elrejtése…");
}

INSTANTIATE_TEST_SUITE_P(Boxes, QtsHungarian, testing::ValuesIn(LanguageCases), grevan_test::RowName{});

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

namespace {

// The box tells assistive technology it is an alert, as a message box does
// (a plain dialog says Dialog).
TEST(BoxAccessibility, RoleIsAlertMessage)
{
    QAccessible::Role role = QAccessible::NoRole;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&role](QDialog& box) {
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box))
            role = face->role();
    });
    ShowInformationBox("szöveg", "részletek");
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(role, QAccessible::AlertMessage);
    QDialog plain;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog) << "other dialogs keep their role";
}

// Assistive technology hears of the box as an alert once it is shown, as of
// a message box, each time, and of no plain dialog.
std::vector<QObject*> AlertsSeen;

void NoteAlert(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Alert)
        AlertsSeen.push_back(event->object());
}

TEST(BoxAccessibility, ShownBoxIsAnnouncedAsAnAlert)
{
    AlertsSeen.clear();
    // As when a screen reader listens: the events reach the handler only
    // while the platform's accessibility is active.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    const bool wasActive = platform->isActive();
    QAccessible::installUpdateHandler(&NoteAlert);
    platform->setActive(true);
    std::vector<QObject*> seenWhileUp;
    QObject* shown = nullptr;
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails, [&](QDialog& box) {
        seenWhileUp = AlertsSeen;
        shown = &box;
    });
    ShowWarningBox("szöveg", "részletek");
    {
        QDialog plain;
        plain.show();
        QCoreApplication::processEvents();
    }
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(wasActive);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    ASSERT_EQ(seenWhileUp.size(), 1u) << "one alert while the box is up";
    EXPECT_EQ(seenWhileUp.front(), shown);
    EXPECT_EQ(AlertsSeen.size(), 1u) << "a plain dialog is no alert";
}

// Late details are computed off the box's thread once it is painted: the
// box is up and answers (its details open and close) while they are being
// computed, and they join its details, after a line feed, when ready.
TEST(LateDetails, JoinOnceReadyWhileTheBoxAnswers)
{
    std::atomic<bool> release = false;
    std::atomic<bool> started = false;
    bool shownWhileComputing = false;
    bool answeredWhileComputing = false;
    QString before;
    QString after;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !started || release)
            return;
        shownWhileComputing = box->isVisible() && box->property("detailsPending").toBool();
        QAbstractButton* button = DetailsButton(*box);
        QTest::mouseClick(button, Qt::LeftButton);
        answeredWhileComputing = DetailsArea(*box)->isVisible();
        QTest::mouseClick(button, Qt::LeftButton);
        before = DetailsArea(*box)->toPlainText();
        release = true;
    });
    probe.start();
    BoxAnswerer answerer(BoxAnswerer::LeaveDetails,
                         [&after](QDialog& box) { after = DetailsArea(box)->toPlainText(); });
    const LateDetails late{[&](const std::atomic<bool>&) {
                               started = true;
                               while (!release)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                               return std::string("késői sor");
                           },
                           "mintasor"};
    ShowInformationBox("szöveg", "első sor", late);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_TRUE(shownWhileComputing);
    EXPECT_TRUE(answeredWhileComputing);
    EXPECT_EQ(before, QStringLiteral("első sor"));
    EXPECT_EQ(after, QString::fromUtf8("első sor\nkésői sor"));
}

// Closing the box while its late details are still being computed asks the
// computation to give up, and the box returns once it has: a computation
// that ends only on that request (or, should it never come, after a
// watchdog's release, which the test tells as a failure) stands for a slow
// lesson.
TEST(LateDetails, ClosingTheBoxStopsTheComputation)
{
    std::atomic<bool> started = false;
    std::atomic<bool> released = false;
    std::atomic<bool> stoppedOnRequest = false;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()); box && started)
            box->accept();
    });
    closer.start();
    const LateDetails late{[&](const std::atomic<bool>& stop) {
                               started = true;
                               while (!stop && !released)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                               stoppedOnRequest = stop.load();
                               return std::string("késői sor");
                           },
                           "mintasor"};
    std::thread watchdog([&] {
        for (int i = 0; i < 60000 && !stoppedOnRequest; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        released = true;
    });
    ShowInformationBox("szöveg", "első sor", late);
    const bool stopped = stoppedOnRequest;
    released = true;
    watchdog.join();
    EXPECT_TRUE(started);
    EXPECT_TRUE(stopped) << "the box waited for a computation it never asked to stop";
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

} // namespace
