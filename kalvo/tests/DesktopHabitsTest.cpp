// What every window has from the program's start-up (InstallDesktopHabits),
// through the real widgets on the offscreen platform: Enter pressing the
// focused button, the windows as frames to screen readers, the default font
// and the texts that must fit in it; and the help button's picture.
#include "KalvoGuiFixture.h"

#include "EditBox.h"
#include "EloszlasAblak.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "KalvoFonts.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using kalvo_test::PrintTo;

namespace {

class DesktopHabits : public KalvoWindows {};

// --- Enter on a focused button ------------------------------------------------------------

struct EnterPress {
    const char* name;
    QPushButton* (*button)();
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool (*pressed)(); // what pressing the button did
};

class EnterOnButton : public KalvoWindows, public ::testing::WithParamInterface<EnterPress> {};

TEST_P(EnterOnButton, PressesTheFocusedButtonOnThePress)
{
    const EnterPress& press = GetParam();
    Start();
    // Becsuk is on the distribution window, which is shown first.
    if (press.button() == Dist().btBecsuk) {
        QTest::mouseClick(Main().btEloszlas, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    }
    QPushButton* button = press.button();
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);

    QTest::keyPress(button, press.key, press.modifiers);
    EXPECT_TRUE(press.pressed()) << "not pressed by the press alone";
    EXPECT_TRUE(boxes.seen.empty());
}

// clang-format off
const EnterPress EnterPresses[] = {
    {.name = "EnterOnEloszlas",
     .button = [] { return fmPermutaciok->btEloszlas; },
     .key = Qt::Key_Return,
     .modifiers = Qt::NoModifier,
     .pressed = [] { return fmEloszlasok->isVisible(); }},
    {.name = "KeypadEnterOnEloszlas",
     .button = [] { return fmPermutaciok->btEloszlas; },
     .key = Qt::Key_Enter,
     .modifiers = Qt::KeypadModifier,
     .pressed = [] { return fmEloszlasok->isVisible(); }},
    {.name = "EnterOnHelp",
     .button = [] { return fmPermutaciok->bbInfo; },
     .key = Qt::Key_Return,
     .modifiers = Qt::NoModifier,
     .pressed = [] { return fmInfo->isVisible(); }},
    {.name = "KeypadEnterOnBecsuk",
     .button = [] { return fmEloszlasok->btBecsuk; },
     .key = Qt::Key_Enter,
     .modifiers = Qt::KeypadModifier,
     .pressed = [] { return !fmEloszlasok->isVisible(); }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Buttons, EnterOnButton, ::testing::ValuesIn(EnterPresses), kalvo_test::RowName{});

TEST_F(DesktopHabits, EnterHeldDownPressesOnceAndAReleaseAlonePressesNothing)
{
    Start();
    QPushButton* button = Main().btVege;
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    // Vége would end the program; here only its presses are counted.
    QObject::disconnect(button, &QPushButton::clicked, &Main(), nullptr);

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", false);
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(clicks.count(), 0) << "a release whose press went elsewhere";

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false);
    QApplication::sendEvent(button, &press);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(button, &repeated);
    }
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(clicks.count(), 1);

    // Enter with Ctrl or Alt is not a press of the button.
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(DesktopHabits, TheReleaseOfTheEnterThatShowedAWindowDoesNotPressItsButton)
{
    // Enter on Eloszlás shows the distribution window, which takes the
    // activation and its Becsuk the focus; the key is released there.
    Start();
    Main().btEloszlas->setFocus();
    QTest::keyPress(Main().btEloszlas, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dist()));
    ASSERT_EQ(QApplication::focusWidget(), Dist().btBecsuk);
    QTest::keyRelease(Dist().btBecsuk, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dist().isVisible());
}

TEST_F(DesktopHabits, AWindowMadeLaterHasThemToo)
{
    // A window of its own, as a later window of the program would be.
    QWidget window;
    window.setWindowTitle("Később");
    auto* button = new QPushButton("&Gomb", &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);

    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Később");
    EXPECT_EQ(QFontInfo(button->font()).pixelSize(), KalvoUiPixelSize);
}

// --- Screen readers -------------------------------------------------------------------------

TEST_F(DesktopHabits, TopLevelWindowsAreFramesNamedByTheirCaptionsAndTheRestKeepsItsRole)
{
    Start();
    const std::vector<std::pair<QWidget*, QString>> windows = {
        {&Main(), "Permutációk"}, {&Dist(), "Eloszlások"}, {fmInfo, "Tájékoztató"}};
    for (const auto& [window, caption] : windows) {
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->role(), QAccessible::Window) << caption.toStdString();
        EXPECT_EQ(frame->text(QAccessible::Name), caption);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Main().btVege)->role(), QAccessible::Button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Main().edN)->role(), QAccessible::EditableText);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Main().sgInvDb)->role(), QAccessible::Table);
    QMessageBox box(QMessageBox::Critical, "kalvo", "Access denied.");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->role(), QAccessible::AlertMessage);
}

// --- The help button's picture -----------------------------------------------------------------

struct HelpTheme {
    const char* name;
    std::vector<const char*> icons; // the theme's pictures
    const char* expected;           // the picture's theme name; none: Qt's own
};

// An icon theme of a few 16-pixel pictures, made the current theme while it
// lives; the theme that was current comes back after.
class IconTheme {
public:
    explicit IconTheme(const std::vector<const char*>& icons)
        : m_paths(QIcon::themeSearchPaths()), m_theme(QIcon::themeName())
    {
        const QDir root(m_dir.path());
        root.mkpath("kalvotest/16x16/actions");
        QFile index(root.filePath("kalvotest/index.theme"));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=kalvotest\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        for (const char* icon : icons) {
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(Qt::blue);
            EXPECT_TRUE(picture.save(root.filePath(QStringLiteral("kalvotest/16x16/actions/%1.png").arg(icon))));
        }
        QIcon::setThemeSearchPaths({m_dir.path()});
        QIcon::setThemeName("kalvotest");
    }
    ~IconTheme()
    {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setThemeName(m_theme);
    }

private:
    QTemporaryDir m_dir;
    QStringList m_paths;
    QString m_theme;
};

class HelpPicture : public ::testing::TestWithParam<HelpTheme> {};

TEST_P(HelpPicture, IsTheThemesByItsFreedesktopNamesElseQtsOwn)
{
    const HelpTheme& theme = GetParam();
    const IconTheme installed(theme.icons);
    const TfmPermutaciok window(",");
    const QIcon picture = window.bbInfo->icon();
    ASSERT_FALSE(picture.isNull());
    if (theme.expected) {
        EXPECT_EQ(picture.name(), theme.expected);
    } else {
        const QIcon qts = window.style()->standardIcon(QStyle::SP_DialogHelpButton);
        EXPECT_EQ(picture.pixmap(16).toImage(), qts.pixmap(16).toImage());
    }
}

// clang-format off
const HelpTheme HelpThemes[] = {
    {.name = "HelpContentsFirst", .icons = {"help-contents", "help-browser"}, .expected = "help-contents"},
    {.name = "HelpBrowserWithoutHelpContents", .icons = {"help-browser"}, .expected = "help-browser"},
    {.name = "NeitherGivesQtsOwn", .icons = {"document-open"}, .expected = nullptr},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Themes, HelpPicture, ::testing::ValuesIn(HelpThemes), kalvo_test::RowName{});

TEST(HelpPictureWithoutTheme, IsQtsOwn)
{
    // The offscreen platform sets no icon theme, as some desktops do not.
    ASSERT_TRUE(QIcon::themeName().isEmpty() || !QIcon::hasThemeIcon("help-contents"));
    const TfmPermutaciok window(",");
    const QIcon qts = window.style()->standardIcon(QStyle::SP_DialogHelpButton);
    EXPECT_EQ(window.bbInfo->icon().pixmap(16).toImage(), qts.pixmap(16).toImage());
}

// --- The default font and the texts that must fit in it ----------------------------------

// The widest of texts in font, in fractional pixels.
qreal Widest(const QFont& font, const QStringList& texts)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// Every text column col of grid can hold, given as its header and its
// cells, fits inside the column's text margins. A fixed cell's text has the
// whole column width less the margins; any other cell's, less the grid line
// as well.
void ExpectColumnHolds(const StringGrid& grid, int col, const QString& header, const QStringList& cells)
{
    const int width = grid.ColWidth(col);
    const int margins = 2 * StringGrid::TextMargin;
    const bool fixedColumn = col == 0;
    EXPECT_LE(Widest(grid.font(), {header}), width - margins)
        << grid.objectName().toStdString() << " header of column " << col << ": " << header.toStdString();
    const int cellWidth = fixedColumn ? width - margins : width - 1 - margins;
    EXPECT_LE(Widest(grid.font(), cells), cellWidth) << grid.objectName().toStdString() << " column " << col;
    EXPECT_LE(QFontMetricsF(grid.font()).height(), grid.RowHeight(1) - 1);
}

TEST_F(DesktopHabits, TheControlsLeftOnTheDefaultFontHaveLiberationSansAtTenPixels)
{
    for (QWidget* control : std::vector<QWidget*>{Main().edN, Main().sgInvDb, Main().btVege, Main().btEloszlas,
                                                  Main().bbInfo, Dist().sgEloszlasok, Dist().btBecsuk}) {
        const QFontInfo font(control->font());
        EXPECT_EQ(font.family(), "Liberation Sans") << control->objectName().toStdString();
        EXPECT_EQ(font.pixelSize(), 10) << control->objectName().toStdString();
    }
}

TEST_F(DesktopHabits, EveryTextOfTheMainGridFitsItsColumn)
{
    const StringGrid& grid = *Main().sgInvDb;
    const QStringList headers = {"N", "Fakt(N)", "InvDb(N)", "Átlag(InvDb(N))", "Max(InvDb(N))"};
    for (int col = 0; col < 5; ++col) {
        QStringList cells;
        // The average's separator is the locale's: the widest one too.
        for (const QString& separator : {QString(","), QString("."), QString::fromUtf8("\xD9\xAB")})
            for (int order = 1; order <= 10; ++order)
                cells << ExpectedRowTexts(order, separator).at(col);
        ExpectColumnHolds(grid, col, headers[col], cells);
    }
}

TEST_F(DesktopHabits, EveryTextOfTheDistributionGridFitsItsColumn)
{
    const StringGrid& grid = *Dist().sgEloszlasok;
    QStringList rowHeaders;
    for (int k = 0; k <= 45; ++k)
        rowHeaders << QString::number(k);
    ExpectColumnHolds(grid, 0, "N", rowHeaders);
    for (int order = 1; order <= 10; ++order) {
        const TEloszlas counts = known::Distribution(order);
        QStringList cells;
        for (int k = 0; k <= order * (order - 1) / 2; ++k)
            cells << QString::number(counts[k]);
        // Columns added later have the default width, as column 1 has.
        Dist().EloszlasKi(static_cast<std::uint8_t>(order), counts);
        ExpectColumnHolds(grid, order, QString::number(order), cells);
    }
    EXPECT_EQ(grid.ColWidth(10), 40);
}

TEST_F(DesktopHabits, EveryButtonCaptionFitsItsButton)
{
    for (QPushButton* button : {Main().btVege, Main().btEloszlas, Main().bbInfo, Dist().btBecsuk}) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QString caption = button->text();
        caption.remove('&');
        // The style puts the picture 4 pixels before the caption.
        const qreal picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        EXPECT_LE(QFontMetricsF(button->font()).horizontalAdvance(caption) + picture, contents.width())
            << caption.toStdString();
        EXPECT_LE(QFontMetricsF(button->font()).height(), contents.height()) << caption.toStdString();
    }
}

TEST_F(DesktopHabits, EveryLabelFitsItsPlaceAndTheBoxItsLongestOrder)
{
    // The labels' serif has a line box taller than its letters (22.3 pixels
    // at 16); what must fit is the ink, accents and descenders included.
    for (QLabel* label : {Main().lbCimke, Main().lbN, Main().lbInvDb, Dist().lbCimke}) {
        const QFontMetricsF metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
        EXPECT_LE(metrics.tightBoundingRect(label->text()).height(), label->height()) << label->text().toStdString();
    }
    // The box shows an order, at most "10", and what the user types scrolls.
    EditBox& box = *Main().edN;
    QStyleOptionFrame option;
    option.initFrom(&box);
    const QRect text = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    EXPECT_LE(QFontMetricsF(box.font()).horizontalAdvance("10"), text.width());
    EXPECT_LE(QFontMetricsF(box.font()).height(), text.height());
}

} // namespace
