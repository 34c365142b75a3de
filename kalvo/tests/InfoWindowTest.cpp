// The information window through its real widgets on the offscreen platform:
// its look, what survives hiding and reloading, where both windows end up,
// and the shipped help file shown whole. Every test works in a temporary
// working folder of its own.
#include "InfoWindowFixture.h"

#include "KalvoFonts.h"

#include <QColor>
#include <QFontMetrics>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QWindow>

#include <algorithm>
#include <string>

namespace {

using namespace info_window;

TEST_F(InfoWindow, StartsHiddenWithOneEmptyLine)
{
    EXPECT_TRUE(info.isHidden());
    EXPECT_EQ(info.windowTitle(), "Tájékoztató");
    EXPECT_EQ(info.size(), QSize(468, 440));
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{""});
    // With this attribute off, the window does not count when Qt decides whether the last window
    // has closed: closing it does not end the program, and leaving it open does not keep the
    // program running.
    EXPECT_FALSE(info.testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(InfoWindow, MemoFillsTheClientAreaWithItsLook)
{
    WriteInfo("x");
    Click();
    QPlainTextEdit& memo = *info.mmInfo;
    EXPECT_EQ(memo.geometry(), info.rect());
    info.resize(600, 500);
    // Lets the resize and layout events arrive before the memo is measured again. A memo of fixed
    // size could pass the check before the resize but not the one after it.
    QApplication::processEvents();
    EXPECT_EQ(memo.geometry(), info.rect());
    EXPECT_EQ(memo.palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(memo.palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(memo.font().pixelSize(), 16);
    EXPECT_EQ(memo.font().family(), KalvoFont(16).family());
    EXPECT_FALSE(memo.isReadOnly());
    // focusWidget() names the child that has or would get the keyboard focus, so this can hold
    // even when the window itself is not active.
    EXPECT_EQ(info.focusWidget(), &memo);
}

TEST_F(InfoWindow, ScrollBarsOnlyWhenNeeded)
{
    QScrollBar* across = info.mmInfo->horizontalScrollBar();
    QScrollBar* down = info.mmInfo->verticalScrollBar();
    std::string tall(std::string(300, 'w') + "\r\n");
    // With a 16-pixel font 200 lines need roughly 3200 pixels, far above the window's height of
    // 440, and the 300 letters run past its width of 468.
    for (int i = 0; i < 200; ++i)
        tall += "line\r\n";
    WriteInfo(tall);
    Click();
    // No wrapping: the long line stays one line and needs the horizontal bar.
    EXPECT_EQ(info.mmInfo->document()->begin().text().size(), 300);
    // The scroll area settles its bars a little after the text is laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return across->isVisible() && down->isVisible(); }, 2000));

    WriteInfo("short\r\n");
    Click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !across->isVisible() && !down->isVisible(); }, 2000));
}

TEST_F(InfoWindow, EveryClickReadsTheFileAnew)
{
    WriteInfo("first\r\n");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"first"});

    WriteInfo("second\r\nthird");
    Click();
    // The extra parentheses keep the preprocessor from taking the comma inside the braces for one
    // between macro arguments.
    EXPECT_EQ(MemoLines(*info.mmInfo), (Lines{"second", "third"}));

    ASSERT_TRUE(QFile::remove(dir.filePath("Tajekoztato.inf")));
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{kMissing});

    WriteInfo("back");
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"back"});
    ExpectPlaced();
}

TEST_F(InfoWindow, TypedTextIsLostOnReloadAndNeverSaved)
{
    WriteInfo("line one\r\nline two\r\n");
    Click();
    info.activateWindow();
    info.mmInfo->setFocus();
    QTest::keyClicks(info.mmInfo, "typed ");
    // Return splits the first line at the cursor, right after the typed text, so "typed " becomes
    // a line of its own above "line one".
    QTest::keyClick(info.mmInfo, Qt::Key_Return);
    EXPECT_EQ(MemoLines(*info.mmInfo), (Lines{"typed ", "line one", "line two"}));

    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), (Lines{"line one", "line two"}));
    // Opened without the Text flag, so \r\n is not turned into \n and the comparison covers the
    // line ends too.
    QFile f(dir.filePath("Tajekoztato.inf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("line one\r\nline two\r\n"));
}

TEST_F(InfoWindow, CloseBoxHidesAndKeepsTheContent)
{
    WriteInfo("kept\r\n");
    Click();
    QTest::keyClicks(info.mmInfo, "and typed ");
    // A QPointer turns null when its object is deleted, so the check after the close tells a
    // hidden window from one destroyed along with its memo.
    const QPointer<QPlainTextEdit> memo = info.mmInfo;

    ASSERT_NE(info.windowHandle(), nullptr);
    info.windowHandle()->close(); // the way the title bar's close box takes
    QApplication::processEvents();
    EXPECT_FALSE(info.isVisible());
    ASSERT_FALSE(memo.isNull());
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"and typed kept"});
    EXPECT_TRUE(main.isVisible());

    // Showing alone must not reload: the typed text is still there, and it goes with the next
    // Click.
    info.show(); // shown again, e.g. by something other than the help button
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"and typed kept"});
    Click();
    EXPECT_EQ(MemoLines(*info.mmInfo), Lines{"kept"});
    ExpectPlaced();
}

TEST_F(InfoWindow, PlacingMovesButKeepsSizes)
{
    WriteInfo("x");
    Click();
    // Both sizes and both positions are changed first, so the second Click has something to put
    // back and something to leave alone.
    info.resize(600, 500);
    info.move(300, 200);
    main.resize(700, 350);
    main.move(0, 0);
    Click();
    ExpectPlaced();
    EXPECT_EQ(info.size(), QSize(600, 500));
    EXPECT_EQ(main.size(), QSize(700, 350));
}

TEST_F(InfoWindow, ReloadShowsTheTopOfTheText)
{
    std::string tall;
    for (int i = 0; i < 300; ++i)
        tall += "line " + std::to_string(i) + "\r\n";
    WriteInfo(tall);
    Click();
    QApplication::processEvents();
    // Scrolls to the end first, or a value of 0 after the reload would prove nothing. Events are
    // processed before this because the bar's maximum depends on the finished layout.
    info.mmInfo->verticalScrollBar()->setValue(info.mmInfo->verticalScrollBar()->maximum());
    Click();
    QApplication::processEvents();
    EXPECT_EQ(info.mmInfo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(info.mmInfo->textCursor().position(), 0);
}

TEST_F(InfoWindow, ShippedHelpTextShowsInHungarian)
{
    // KALVO_DATA_DIR has to be a string literal, since the compiler joins it to the file's name.
    // QFile::copy fails when the target exists, which the fresh folder rules out.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_DATA_DIR "/Tajekoztato.inf"), dir.filePath("Tajekoztato.inf")));
    Click();
    const Lines lines = MemoLines(*info.mmInfo);
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "Tájékoztató – Kalvo");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Átlag(InvDb(N))  InvDb(N) / N!, az egy"), lines.end());
    // A leftover \r would mean a line end split wrongly, and U+FFFD is what a decoder puts in
    // place of malformed UTF-8.
    for (const std::string& line : lines)
        EXPECT_TRUE(line.find('\r') == std::string::npos && line.find("\uFFFD") == std::string::npos) << line;
    ExpectPlaced();
}

TEST_F(InfoWindow, TheShippedChartSectionShowsWholeAndEveryLineFitsTheWindow)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_DATA_DIR "/Tajekoztato.inf"), dir.filePath("Tajekoztato.inf")));
    Click();
    QCoreApplication::processEvents();
    const Lines lines = MemoLines(*info.mmInfo);
    // The section on the chart window, from its heading to its last line,
    // and the one on copying the tables.
    const auto heading = std::find(lines.begin(), lines.end(), "A GRAFIKON ABLAK: „Eloszlások grafikonja”");
    ASSERT_NE(heading, lines.end());
    for (const char* line :
         {"- „Egy rend”: egy rend relatív gyakoriságai,", "- „Összes rend, standardizálva”: minden kiszámolt",
          "- „legnagyobb eltérés a normálistól”: a rend F(x)", "- „folytonossági korrekcióval”: a normális",
          "A „Mentés...” gomb (Alt+M) a látható nézetet", "mentés nem sikerül, a régi fájl változatlan marad."})
        EXPECT_NE(std::find(heading, lines.end(), line), lines.end()) << line;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "kínálja: „Másolás”, „Az összes kijelölése”."), lines.end());
    // No line runs past the window's width, so nothing is read by scrolling
    // sideways.
    EXPECT_EQ(info.mmInfo->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics metrics(info.mmInfo->font());
    for (const std::string& line : lines)
        EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(line)), info.mmInfo->viewport()->width()) << line;
}

} // namespace
