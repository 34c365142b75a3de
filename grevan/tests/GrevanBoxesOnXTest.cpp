// Grevan's boxes on a real X server, under a window manager that frames
// them (openbox) and without one, in every session scripts/xsession.sh sets
// up (beside Wayland, themed with a large font, light or dark, at scale 2,
// in either locale): each box's outer frame centred on the screen to the
// device pixel from its first showing on, within the screen with its
// details open, its texts readable on the theme's colours, and answered
// with a real Enter; and, in the locale sessions, Qt's texts in the user's
// language. Frames and places are read from the server itself
// (XServerProbe), not from Qt.
#include "RunWindow.h"

#include "EnterAnswerer.h"
#include "GrevanBoxes.h"
#include "GuiTestSupport.h"
#include "QtTranslations.h"
#include "XServerProbe.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Whether outer is centred on the screen: twice its centre lies at most a
// pixel off twice the screen's, so that an odd size compares exactly.
bool CentredOnTheScreen(const QRect& outer)
{
    const QSize screen = DesktopSize();
    return std::abs(2 * outer.x() + outer.width() - screen.width()) <= 1
           && std::abs(2 * outer.y() + outer.height() - screen.height()) <= 1;
}

struct BoxCase {
    const char* name;
    std::optional<QByteArray> graph; // none: no graph file
    const char* title;
};

class GrevanBoxOnX : public testing::TestWithParam<BoxCase> {};

TEST_P(GrevanBoxOnX, IsCentredOnItsRealFrameAndEnterAnswersIt)
{
    const BoxCase& c = GetParam();
    RunFolder folder(c.graph);
    EnterAnswerer answerer;
    {
        TGr window; // its creation shows the box and waits for the answer
    }
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenOnServer& box = answerer.boxes.front();
    const QString title = c.title ? QString::fromUtf8(c.title) : QString::fromStdString(ProgramName());
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.frame.isNull(), !WindowManagerRuns()) << "a window manager frames the box, and nothing else does";
    EXPECT_TRUE(CentredOnTheScreen(box.whenFramed)) << Text(box.whenFramed);
    EXPECT_EQ(Text(box.firstSeen), Text(box.whenFramed)) << "moved after it was first seen";
    // Made at its place: exactly without a window manager; with one, which
    // was asked for the frame on the made window, no further than that frame
    // is wide (and tall), since the place is given for a frame of none.
    const QRect client = box.whenFramed.marginsRemoved(box.frame);
    ASSERT_FALSE(box.created.isNull()) << "its native window was not seen made";
    EXPECT_LE(std::abs(box.created.x() - client.x()), box.frame.left() + box.frame.right()) << Text(box.created);
    EXPECT_LE(std::abs(box.created.y() - client.y()), box.frame.top() + box.frame.bottom()) << Text(box.created);
    EXPECT_GE(box.leastContrast, 4.5) << "a text hard to read on the theme's colours";
    EXPECT_TRUE(box.answeredByEnter);
}

const BoxCase BoxCases[] = {
    {"Report", ChainGraph(), "Information"},
    {"StuckWalk", QByteArray("5 6 7"), "Warning"},
    {"MissingGraph", std::nullopt, nullptr}, // titled with the program's name
};

std::string BoxName(const testing::TestParamInfo<BoxCase>& info)
{
    return info.param.name;
}

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Boxes, GrevanBoxOnX, testing::ValuesIn(BoxCases), BoxName);

// A malformed number of 40 bytes far into a long file: the longest line of
// a bad token's place.
QByteArray FarBadToken()
{
    QByteArray text;
    for (int line = 1; line < 12345; ++line)
        text += "1 2 3\n";
    return text + QByteArray(600, ' ') + QByteArray(38, '9') + "q!\n";
}

// The shipped graph's text.
QByteArray ShippedGraph()
{
    QFile file(QStringLiteral(GREVAN_DATA_DIR "/gm1000.08"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const BoxCase OpenedCases[] = {
    {"DefaultGraph", ShippedGraph(), "Information"},
    {"RowZeroLine", ChainGraph(), "Information"},
    {"FarBadToken", FarBadToken(), nullptr},
};

class GrevanDetailsOnX : public testing::TestWithParam<BoxCase> {};

// With the details open the box has grown downward, every line of them
// shows, its outer frame stays within the screen, and it can be resized;
// Enter still answers.
TEST_P(GrevanDetailsOnX, OpenWithinTheScreenAndShowEveryLine)
{
    const BoxCase& c = GetParam();
    ASSERT_FALSE(c.graph->isEmpty()) << "no graph to read";
    RunFolder folder{*c.graph};
    EnterAnswerer answerer(EnterAnswerer::OpenDetails);
    {
        TGr window;
    }
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenOnServer& box = answerer.boxes.front();
    ASSERT_FALSE(box.opened.isNull()) << "the details did not open";
    EXPECT_TRUE(QRect(QPoint(), DesktopSize()).contains(box.opened))
        << Text(box.opened) << " on a screen of " << DesktopSize().width() << "x" << DesktopSize().height();
    EXPECT_GT(box.opened.height(), box.whenFramed.height());
    // Under a scale that is not whole, Qt's pixels land on the screen's a
    // pixel either way.
    EXPECT_LE(std::abs(box.opened.width() - box.whenFramed.width()), box.fractionalScale ? 1 : 0);
    // Fifteen lines show; more scroll.
    if (box.detailsLines <= 15)
        EXPECT_EQ(box.detailsScroll, 0) << "the details scroll";
    else
        EXPECT_GT(box.detailsScroll, 0) << "the details do not scroll";
    EXPECT_TRUE(box.leastOpened.isValid()) << "no least size asked for";
    EXPECT_LT(box.leastOpened.height(), box.mostOpened.height())
        << "not resizable: least " << box.leastOpened.width() << "x" << box.leastOpened.height() << ", greatest "
        << box.mostOpened.width() << "x" << box.mostOpened.height();
    EXPECT_GE(box.leastContrast, 4.5);
    EXPECT_TRUE(box.answeredByEnter);
}

INSTANTIATE_TEST_SUITE_P(Boxes, GrevanDetailsOnX, testing::ValuesIn(OpenedCases), BoxName);

// Qt's own texts in the user's language, in the sessions of a locale
// (hu_HU.UTF-8, C) only: the details button Hungarian under hu_HU, English
// under C; the texts the program promises (the titles, "OK") the same in
// both.
class InTheUsersLanguage : public testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override { m_installed = InstallQtTranslations(); }
    void TearDown() override
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    bool m_installed = false;
};

TEST_P(InTheUsersLanguage, QtsTextsFollowTheLocaleAndTheProgramsStay)
{
    const BoxCase& c = GetParam();
    const bool hungarian = QLocale::system().language() == QLocale::Hungarian;
    EXPECT_EQ(m_installed, hungarian) << "Qt's translation for " << QLocale::system().name().toStdString();
    RunFolder folder(c.graph);
    BoxAnswerer answerer(BoxAnswerer::OpenDetails);
    {
        TGr window;
    }
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const SeenBox& box = answerer.boxes.front();
    EXPECT_EQ(box.title.toStdString(), c.title ? c.title : ProgramName());
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box.detailsButton.toStdString(), hungarian ? "Részletek megjelenítése…" : "Show Details...");
    EXPECT_EQ(box.detailsButtonOpen.toStdString(), hungarian ? "Részletek elrejtése…" : "Hide Details...");
}

INSTANTIATE_TEST_SUITE_P(Boxes, InTheUsersLanguage, testing::ValuesIn(BoxCases), BoxName);

} // namespace
