// The run's boxes and the keyboard, through the real widgets on the
// offscreen platform: Ctrl+C copies a box's text, an empty line and its
// details (or just what is selected), and Enter and Escape answer it
// whether its details are open or not.
#include "RunWindow.h"

#include "CaseTable.h"
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using grevan_test::PrintTo;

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

} // namespace
