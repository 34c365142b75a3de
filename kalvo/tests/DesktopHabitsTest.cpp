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
#include "ThemeColours.h"
#include "WindowOwner.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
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
#include <string>
#include <vector>

namespace {

// Rows of the tables below print as their names.
using kalvo_test::PrintTo;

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

// The buttons pressed, and what their presses do.
const auto Eloszlas = [] { return TheMain()->btEloszlas; };
const auto Help = [] { return TheMain()->bbInfo; };
const auto Becsuk = [] { return TheDistribution()->btBecsuk; };
const auto DistributionShown = [] { return TheDistribution()->isVisible(); };
const auto DistributionClosed = [] { return !TheDistribution()->isVisible(); };
const auto HelpShown = [] { return TheInfo()->isVisible(); };

// Name, button, key, modifiers, what the press did.
const EnterPress EnterPresses[] = {
    {"EnterOnEloszlas", Eloszlas, Qt::Key_Return, Qt::NoModifier, DistributionShown},
    {"KeypadEnterOnEloszlas", Eloszlas, Qt::Key_Enter, Qt::KeypadModifier, DistributionShown},
    {"EnterOnHelp", Help, Qt::Key_Return, Qt::NoModifier, HelpShown},
    {"KeypadEnterOnBecsuk", Becsuk, Qt::Key_Enter, Qt::KeypadModifier, DistributionClosed},
};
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
        {&Main(), "Permutációk"}, {&Dist(), "Eloszlások"}, {TheInfo(), "Tájékoztató"}};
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
    WindowOwner owner(QStringLiteral(","));
    const TfmPermutaciok& window = owner.fmPermutaciok();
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
    WindowOwner owner(QStringLiteral(","));
    const TfmPermutaciok& window = owner.fmPermutaciok();
    const QIcon qts = window.style()->standardIcon(QStyle::SP_DialogHelpButton);
    EXPECT_EQ(window.bbInfo->icon().pixmap(16).toImage(), qts.pixmap(16).toImage());
}

// --- The default font and the texts that must fit in it ----------------------------------

TEST_F(DesktopHabits, TheControlsLeftOnTheDefaultFontHaveLiberationSansAtTenPixels)
{
    ExpectOnTheUiFont({Main().edN, Main().sgInvDb, Main().btVege, Main().btEloszlas, Main().bbInfo, Dist().sgEloszlasok,
                       Dist().btBecsuk});
}

// The fonts a platform theme puts in place once the program runs: one for
// the whole application, or one for a kind of control (qt6ct gives its
// font to every kind), here large, bold and italic.
class ThemeFonts : public DesktopHabits {
protected:
    void TearDown() override
    {
        QApplication::setFont(KalvoUiFont());
        DesktopHabits::TearDown();
    }
};

TEST_F(ThemeFonts, LeaveTheControlsOnLiberationSansAtTenPixelsAndEveryTextFits)
{
    QFont theirs("DejaVu Serif");
    theirs.setPointSize(16);
    theirs.setBold(true);
    theirs.setItalic(true);
    Start();
    QApplication::setFont(theirs);
    for (const char* kind : {"QPushButton", "QHeaderView", "QAbstractItemView", "QLineEdit", "QLabel"})
        QApplication::setFont(theirs, kind);
    QCoreApplication::processEvents();
    ASSERT_EQ(QFontInfo(QApplication::font()).pointSize(), 16);

    ExpectOnTheUiFont({Main().edN, Main().sgInvDb, Main().sgInvDb->horizontalHeader(), Main().sgInvDb->verticalHeader(),
                       Main().btVege, Main().btEloszlas, Main().bbInfo, Dist().sgEloszlasok,
                       Dist().sgEloszlasok->horizontalHeader(), Dist().btBecsuk, Dist().btChart});
    ExpectMainGridTextsFit(Main());
    ExpectDistributionGridTextsFit(Dist());
    ExpectButtonCaptionsFit({Main().btVege, Main().btEloszlas, Main().bbInfo, Dist().btBecsuk, Dist().btChart});
    ExpectLabelsAndTheBoxFit(Main(), Dist());
    // The labels keep the program's serif.
    EXPECT_EQ(QFontInfo(Main().lbCimke->font()).pixelSize(), 21);
    EXPECT_FALSE(QFontInfo(Main().lbCimke->font()).bold());
}

TEST_F(DesktopHabits, EveryTextOfTheMainGridFitsItsColumn)
{
    ExpectMainGridTextsFit(Main());
}

TEST_F(DesktopHabits, EveryTextOfTheDistributionGridFitsItsColumn)
{
    ExpectDistributionGridTextsFit(Dist());
}

TEST_F(DesktopHabits, EveryButtonCaptionFitsItsButton)
{
    ExpectButtonCaptionsFit({Main().btVege, Main().btEloszlas, Main().bbInfo, Dist().btBecsuk});
}

TEST_F(DesktopHabits, EveryLabelFitsItsPlaceAndTheBoxItsLongestOrder)
{
    ExpectLabelsAndTheBoxFit(Main(), Dist());
}

// --- Light and dark palettes ----------------------------------------------------------------

struct PaletteCase {
    std::string name;
    QColor window;
    QColor text;
    bool dark;
};

// A palette's colours as a theme sets them: the window, base and button
// colours alike, their texts alike.
QPalette PaletteOf(const PaletteCase& c)
{
    return theme_colours::SchemePalette(QApplication::palette(), c.window, c.text);
}

class ThemePalette : public theme_colours::KeepsPalette<KalvoWindows>,
                     public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(ThemePalette, TheTitlesAreBlackOnLightAndTheThemesTextOnDarkAndEveryTextStandsOut)
{
    const PaletteCase& c = GetParam();
    // Set once the windows exist, as a theme does once the program runs.
    Start();
    QApplication::setPalette(PaletteOf(c));
    QCoreApplication::processEvents();

    for (QLabel* label : {Main().lbCimke, Main().lbN, Main().lbInvDb, Dist().lbCimke}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.dark ? c.text : QColor(Qt::black));
        EXPECT_GE(DrawnContrast(label->grab().toImage()), 4.5);
    }
    EXPECT_GE(DrawnContrast(Main().edN->grab().toImage()), 4.5) << "the box";
    Confirm("3");
    EXPECT_GE(DrawnContrast(Main().sgInvDb->viewport()->grab().toImage()), 4.5) << "the grid's cells";
    EXPECT_GE(DrawnContrast(Main().sgInvDb->horizontalHeader()->grab().toImage()), 4.5) << "the grid's headers";
    EXPECT_GE(DrawnContrast(Main().btEloszlas->grab().toImage()), 4.5) << "a button";

    // A rejected entry: pure red, with black text on any palette.
    Confirm("abc");
    const QImage red = Main().edN->grab().toImage();
    EXPECT_EQ(red.pixelColor(red.width() - 5, red.height() / 2), QColor(Qt::red));
    EXPECT_GE(DrawnContrast(red), 4.5) << "the red box";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Palettes, ThemePalette,
    ::testing::Values(
        PaletteCase{.name = "Light", .window = QColor(0xEF, 0xEF, 0xEF), .text = Qt::black, .dark = false},
        PaletteCase{.name = "LightWithGreyText", .window = QColor(0xF6, 0xF5, 0xF4), .text = QColor(0x2E, 0x34, 0x36), .dark = false},
        PaletteCase{.name = "Qt6ctDarker", .window = QColor(0x22, 0x20, 0x20), .text = Qt::white, .dark = true},
        PaletteCase{.name = "DarkGrey", .window = QColor(0x2A, 0x2A, 0x2E), .text = QColor(0xE8, 0xE8, 0xE8), .dark = true}),
    kalvo_test::RowName{});
// clang-format on

TEST_F(DesktopHabits, TheTitlesFollowThePaletteBackAndForth)
{
    const QPalette saved = QApplication::palette();
    Start();
    QApplication::setPalette(
        PaletteOf({.name = "Dark", .window = QColor(0x22, 0x20, 0x20), .text = Qt::white, .dark = true}));
    QCoreApplication::processEvents();
    EXPECT_EQ(Main().lbCimke->palette().color(QPalette::WindowText), QColor(Qt::white));
    QApplication::setPalette(saved);
    QCoreApplication::processEvents();
    EXPECT_EQ(Main().lbCimke->palette().color(QPalette::WindowText), QColor(Qt::black));
}

} // namespace
