/*
 * Keeps one set of the program's windows for the running test and works them as a user would, by
 * clicks and keystrokes. MakeWindows and DropWindows fill and empty a single shared owner that the
 * window accessors read, and KalvoWindows calls the two around each test. A modal dialog holds up
 * the code that opened it, so the answerers poll on timers, from inside the dialog's own event
 * loop, and close it. The remaining checks compare measured text sizes with the room that columns,
 * buttons and labels offer, and work out the contrast of drawn pixels.
 */
#include "KalvoGuiFixture.h"

#include "ChartWindow.h"
#include "DistributionFiles.h"
#include "EditBox.h"
#include "EloszlasAblak.h"
#include "ErrorReport.h"
#include "FoAblak.h"
#include "InfoUnit.h"
#include "KnownAnswers.h"
#include "StringGrid.h"
#include "TextContrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The one slot for the windows, returned by reference so that callers can refill or empty it. It
// is null before the first MakeWindows and after DropWindows.
std::unique_ptr<WindowOwner>& Owner()
{
    static std::unique_ptr<WindowOwner> owner;
    return owner;
}

} // namespace

void MakeWindows(const QString& separator)
{
    // The new owner is built before the assignment destroys an old one, so a second call without
    // DropWindows has two sets of windows alive for a moment.
    Owner() = std::make_unique<WindowOwner>(separator);
}

void DropWindows()
{
    Owner().reset();
}

// Valid only between MakeWindows and DropWindows: it dereferences the slot unchecked, where the
// pointer accessors below give null.
WindowOwner& TheWindows()
{
    return *Owner();
}

TfmPermutaciok* TheMain()
{
    return Owner() ? &Owner()->fmPermutaciok() : nullptr;
}

TfmEloszlasok* TheDistribution()
{
    return Owner() ? &Owner()->fmEloszlasok() : nullptr;
}

TfmInfo* TheInfo()
{
    return Owner() ? &Owner()->fmInfo() : nullptr;
}

ChartWindow* TheChart()
{
    return Owner() ? Owner()->Chart() : nullptr;
}

// The buttons are member pointers and the windows are looked up by a call, because each test makes
// its windows anew, long after this table is set up. A negative y in mainPlace means that the main
// window keeps its height on the desktop: {40, -1} moves it to x = 40 only.
const std::array<ShowingButton, 2> ShowingButtons = {{
    {.name = "Eloszlas",
     .button = &TfmPermutaciok::btEloszlas,
     .window = [] { return static_cast<QWidget*>(TheDistribution()); },
     .place = {550, 1},
     .mainPlace = {40, -1}},
    {.name = "Help",
     .button = &TfmPermutaciok::bbInfo,
     .window = [] { return static_cast<QWidget*>(TheInfo()); },
     .place = {1, 1},
     .mainPlace = {500, 430}},
}};

namespace {

// Runs look every 10 ms while timer lives and runs.
void LookEvery10Ms(QTimer& timer, const std::function<void()>& look)
{
    timer.setInterval(10);
    // The timer is also the context object, so the connection ends with it and look cannot run on
    // an answerer whose timer is gone.
    QObject::connect(&timer, &QTimer::timeout, &timer, look);
    timer.start();
}

} // namespace

ErrorBoxAnswerer::ErrorBoxAnswerer()
{
    LookEvery10Ms(m_timer, [this] { answerOpenBox(); });
}

void ErrorBoxAnswerer::answerOpenBox()
{
    // The cast gives null when nothing modal is open or when the modal widget is another kind of
    // dialog; the next tick looks again.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    QStringList buttonTexts;
    for (const QAbstractButton* button : box->buttons())
        buttonTexts << button->text();
    // Recorded before the hook and the click, so whileShown already finds this box as the last
    // entry of seen.
    seen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), buttonTexts});
    if (whileShown)
        whileShown();
    // A guarded pointer, since what follows the closing of the box may destroy its parent.
    const QPointer<QWidget> owner = box->parentWidget();
    // A box without the wanted standard button is rejected instead, so that it does not stay open
    // and block the test.
    if (QAbstractButton* button = box->button(answer))
        button->click();
    else
        box->reject();
    // A window manager gives the activation back to the window the box stood
    // over; the offscreen platform has none, so the answerer does it. Past a
    // few boxes it stops, so that an endless chain of them fails a test
    // instead of hanging it.
    if (owner && owner->isVisible() && seen.size() < 10)
        owner->activateWindow();
}

SaveDialogAnswerer::SaveDialogAnswerer(QString name, std::function<void(QFileDialog&)> look)
    : m_name(std::move(name)), m_look(std::move(look))
{
    LookEvery10Ms(m_timer, [this] { answer(); });
}

void SaveDialogAnswerer::answer()
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    // One dialog is answered per answerer. Stopping first also keeps a later tick from starting a
    // second answer if the look or the key presses below run the event loop.
    m_timer.stop();
    if (m_look)
        m_look(*dialog);
    // Qt's own file dialog gives its name box this object name; a platform's native dialog has no
    // such child.
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    box->setFocus();
    // Selects whatever name is proposed, so that the typed one replaces it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, m_name);
    // Set before Return is pressed, so it is already true for anything that reacts to the dialog
    // closing.
    answered = true;
    QTest::keyClick(box, Qt::Key_Return);
}

QStringList RowTexts(const StringGrid& grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.ColCount(); ++col)
        texts << grid.Cell(col, row);
    return texts;
}

// The five cells of an order's row, in column order. Order 7 gives 7, 5040, 52920, its average and
// 7 * 6 / 2 = 21. The known averages are written with a comma, which is swapped for the separator;
// at() throws for an order outside the tables.
QStringList ExpectedRowTexts(int order, const QString& separator)
{
    const auto n = static_cast<std::size_t>(order);
    return {QString::number(order), QString::number(known::Factorials.at(n)),
            QString::number(known::InversionTotals.at(n)),
            QString::fromLatin1(known::AverageTexts.at(n)).replace(QLatin1Char(','), separator),
            QString::number(order * (order - 1) / 2)};
}

KalvoWindows::KalvoWindows(QString separator) : m_separator(std::move(separator))
{
}

void KalvoWindows::SetUp()
{
    MakeWindows(m_separator);
}

void KalvoWindows::TearDown()
{
    // The windows go first, so a stop hook set by the test is still in place while they are
    // destroyed.
    DropWindows();
    SetProgramStopHook({});
    // Let the deletions and deactivations settle before the next test.
    QTest::qWait(5);
}

void KalvoWindows::Start()
{
    TheWindows().ShowMainWindow();
    // A failed assertion returns from this function only; a caller that must not go on has to
    // check for the fatal failure itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(TheMain()));
    QCoreApplication::processEvents();
}

QWidget& KalvoWindows::StartAndClick(const ShowingButton& click)
{
    WriteFile("Tajekoztato.inf", "egy\r\n");
    Start();
    QWidget& window = *click.window();
    QTest::mouseClick(Main().*click.button, Qt::LeftButton);
    return window;
}

void KalvoWindows::ReturnToMainWindow()
{
    TheMain()->activateWindow();
    // Activation arrives through the event loop, so the request alone proves nothing. The events
    // it queued are then handled before the test goes on.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeWindow() == TheMain(); }));
    QCoreApplication::processEvents();
}

void KalvoWindows::TypeIntoEdN(const QString& text)
{
    EditBox* box = Main().edN;
    box->setFocus();
    // Selecting all and deleting empties the box first, so an empty text leaves it empty.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void KalvoWindows::Confirm(const QString& text)
{
    TypeIntoEdN(text);
    QTest::keyClick(Main().edN, Qt::Key_Return);
}

// Needs order 5 as the last one confirmed and no files of orders 1 to 5 on disk. If the program
// started again at order 1, confirming 6 would leave those files behind, and the loop would find
// them.
void KalvoWindows::ExpectConfirmingSixWritesOrderSixAlone()
{
    EXPECT_EQ(Main().LastN, 5);
    Confirm("6");
    EXPECT_EQ(Main().LastN, 6);
    for (int order = 1; order <= 5; ++order)
        EXPECT_FALSE(FileExists(RatioFileName(order)) || FileExists(CountFileName(order))) << order;
    EXPECT_TRUE(FileExists(RatioFileName(6)) && FileExists(CountFileName(6)));
}

namespace {

// The widest of texts in font, in fractional pixels.
qreal Widest(const QFont& font, const QStringList& texts)
{
    const QFontMetricsF metrics(font);
    // Starting from 0 makes an empty list fit anywhere.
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
    // At a width of 40, a cell in column 0 has 40 pixels less both margins, and one in another
    // column 39 less both margins.
    const int cellWidth = fixedColumn ? width - margins : width - 1 - margins;
    EXPECT_LE(Widest(grid.font(), cells), cellWidth) << grid.objectName().toStdString() << " column " << col;
    // Row 1 stands for the rows in general; one pixel of its height goes to the grid line.
    EXPECT_LE(QFontMetricsF(grid.font()).height(), grid.RowHeight(1) - 1);
}

} // namespace

void ExpectOnTheUiFont(const std::vector<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        // QFontInfo tells which font is really used after matching, not which was asked for, so a
        // substituted family fails here.
        const QFontInfo font(control->font());
        EXPECT_EQ(font.family(), "Liberation Sans") << control->objectName().toStdString();
        EXPECT_EQ(font.pixelSize(), 10) << control->objectName().toStdString();
        EXPECT_EQ(font.weight(), QFont::Normal) << control->objectName().toStdString();
        EXPECT_FALSE(font.italic()) << control->objectName().toStdString();
    }
}

void ExpectMainGridTextsFit(const TfmPermutaciok& window)
{
    const StringGrid& grid = *window.sgInvDb;
    const QStringList headers = {"N", "Fakt(N)", "InvDb(N)", "Átlag(InvDb(N))", "Max(InvDb(N))"};
    for (int col = 0; col < 5; ++col) {
        // Three separators times ten orders give 30 texts per column; only the average in column 3
        // differs between separators.
        QStringList cells;
        // The average's separator is the locale's: the widest one too.
        for (const QString& separator : {QString(","), QString("."), QString::fromUtf8("\xD9\xAB")})
            for (int order = 1; order <= 10; ++order)
                cells << ExpectedRowTexts(order, separator).at(col);
        ExpectColumnHolds(grid, col, headers[col], cells);
    }
}

void ExpectDistributionGridTextsFit(TfmEloszlasok& window)
{
    const StringGrid& grid = *window.sgEloszlasok;
    QStringList rowHeaders;
    // The last row is 45 = 10 * 9 / 2, the most inversions a permutation of order 10 can have.
    for (int k = 0; k <= 45; ++k)
        rowHeaders << QString::number(k);
    ExpectColumnHolds(grid, 0, "N", rowHeaders);
    for (int order = 1; order <= 10; ++order) {
        const TEloszlas counts = known::Distribution(order);
        QStringList cells;
        // Order 4 has the counts for k = 0 to 6, thus seven cells.
        for (int k = 0; k <= order * (order - 1) / 2; ++k)
            cells << QString::number(counts[k]);
        // Columns added later have the default width, as column 1 has.
        window.EloszlasKi(static_cast<std::uint8_t>(order), counts);
        ExpectColumnHolds(grid, order, QString::number(order), cells);
    }
    EXPECT_EQ(grid.ColWidth(10), 40);
}

void ExpectButtonCaptionsFit(const std::vector<QPushButton*>& buttons)
{
    for (QPushButton* button : buttons) {
        // The option hands the style the button's rectangle and state, from which it works out the
        // area left inside the border.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QString caption = button->text();
        // The ampersand marks the shortcut letter and is not drawn, so it must not count towards
        // the width.
        caption.remove('&');
        // The style puts the picture 4 pixels before the caption.
        const qreal picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // An icon size of 16 adds 20 pixels to the caption's width; without an icon nothing is
        // added.
        EXPECT_LE(QFontMetricsF(button->font()).horizontalAdvance(caption) + picture, contents.width())
            << caption.toStdString();
        EXPECT_LE(QFontMetricsF(button->font()).height(), contents.height()) << caption.toStdString();
    }
}

void ExpectLabelsAndTheBoxFit(const TfmPermutaciok& main, const TfmEloszlasok& distribution)
{
    // The labels' serif has a line box taller than its letters (22.3 pixels
    // at 16); what must fit is the ink, accents and descenders included.
    for (QLabel* label : {main.lbCimke, main.lbN, main.lbInvDb, distribution.lbCimke}) {
        const QFontMetricsF metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
        EXPECT_LE(metrics.tightBoundingRect(label->text()).height(), label->height()) << label->text().toStdString();
    }
    // The box shows an order, at most "10", and what the user types scrolls.
    const EditBox& box = *main.edN;
    QStyleOptionFrame option;
    option.initFrom(&box);
    const QRect text = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    EXPECT_LE(QFontMetricsF(box.font()).horizontalAdvance("10"), text.width());
    EXPECT_LE(QFontMetricsF(box.font()).height(), text.height());
}

// Takes the commonest colour as the background and returns the highest contrast that any other
// colour has with it. Smoothed letter edges lie between text and background, so the maximum picks
// the full text colour: with 80 white, 15 grey and 5 black pixels, the answer is that of black on
// white.
double DrawnContrast(const QImage& picture)
{
    // This format has no varying alpha, so equal colours fall under one key of the count.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    // Below any real count, so the first colour is always taken. On a tie the winner depends on
    // the hash's order, which is unspecified.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const auto rgb = [](QRgb pixel) {
        return Rgb{static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                   static_cast<std::uint8_t>(qBlue(pixel))};
    };
    // A colour has a ratio of 1 with itself, so a picture of one colour, or an empty one, gives 1.
    double largest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        largest = std::max(largest, ContrastRatio(rgb(it.key()), rgb(background)));
    return largest;
}
