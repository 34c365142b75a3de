#pragma once
// Set-up of Kalvo's window tests (kalvo_gui_fixture, linked offscreen and on X): the windows made as
// start-up makes them in a fresh working folder with a fixed decimal separator, answerers for the
// boxes and the save dialog, and readings of the working folder and the grids.

#include "WindowOwner.h"

#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ChartWindow;
class QFileDialog;
class QImage;
class QPushButton;
class StringGrid;
class TfmEloszlasok;
class TfmInfo;
class TfmPermutaciok;

// The windows of the running test, made as the program's start makes them, with separator in the
// averages; DropWindows destroys them. The other window functions reach the windows made.
void MakeWindows(const QString& separator);
void DropWindows();
WindowOwner& TheWindows();
TfmPermutaciok* TheMain();
// Made when first asked for, as the owner makes them.
TfmEloszlasok* TheDistribution();
TfmInfo* TheInfo();
// Null until the chart window is first shown.
ChartWindow* TheChart();

// A button of the main window that shows a window of its own, the place it
// puts that window's outer corner at, and the main window's.
struct ShowingButton {
    const char* name;
    QPushButton* TfmPermutaciok::*button;
    QWidget* (*window)();
    QPoint place;
    QPoint mainPlace; // a negative top: the main window's top stays
};
// "&Eloszlás" and "&Help".
extern const std::array<ShowingButton, 2> ShowingButtons;

// What one standard error report showed.
struct SeenErrorBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts; // as shown, in the box's order
};

// Answers every modal message box that comes up while it lives, with the
// button set in answer, records what each showed, and then activates the
// window the box stood over, as a window manager does.
class ErrorBoxAnswerer {
public:
    ErrorBoxAnswerer();
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::vector<SeenErrorBox> seen;
    // Runs while each box is up, before it is answered: a test can read what
    // the windows show at the moment of the report.
    std::function<void()> whileShown;

private:
    void answerOpenBox();
    QTimer m_timer;
};

// Answers the next save dialog that comes up while it lives: `look` sees it
// as it opened, then `name` is typed over the offered one and Enter pressed,
// as the user does.
class SaveDialogAnswerer {
public:
    explicit SaveDialogAnswerer(QString name, std::function<void(QFileDialog&)> look = {});
    bool answered = false;

private:
    void answer();
    QString m_name;
    std::function<void(QFileDialog&)> m_look;
    QTimer m_timer;
};

// Makes a temporary folder the working folder for its lifetime.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Waits (running the event loop) until done() holds or timeoutMs passes.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Reads rect every 50 ms until two readings agree (or WaitUntil's time passes); the last reading.
QRect Settled(const std::function<QRect()>& rect);
// "(x, y) wxh", for a failure's message.
std::string Text(const QRect& rect);

// The whole content of a file of the working folder; empty when missing.
std::string FileText(const QString& name);
bool FileExists(const QString& name);
void WriteFile(const QString& name, const std::string& content);

// The names of the ratio and count files of an order.
QString RatioFileName(int order);
QString CountFileName(int order);
// Removes the files of orders 1 to 10 from the working folder.
void RemoveDistributionFiles();

// What stands in the working folder under a name, so that "as it was" can be
// compared: "<missing>", "<directory>", or "file:" and the file's bytes.
std::string StateOf(const QString& name);
// StateOf each of the 20 distribution files, by name.
std::map<QString, std::string> DistributionFileStates();
// The names of the 20 distribution files, and of all in the working folder.
std::set<std::string> AllDistributionFileNames();
std::set<std::string> NamesInWorkingFolder();
// Takes every write permission from a file, or gives it back to its owner.
void MakeReadOnly(const QString& name);
void MakeWritable(const QString& name);

// The texts of one row of a grid, column by column.
QStringList RowTexts(const StringGrid& grid, int row);
// Row `order` (1..10) of the main grid as it should read, with `separator`
// as the decimal separator of the average.
QStringList ExpectedRowTexts(int order, const QString& separator);

// --- What the windows show, as the tests of every session check it ------------------

// Each control has KalvoUiFont's family and pixel size, as drawn.
void ExpectOnTheUiFont(const std::vector<QWidget*>& controls);
// Every text the main grid can hold (the headers, the rows of orders 1..10
// under the separators ",", "." and the Arabic one) fits its column, in the
// grid's font as measured by its metrics.
void ExpectMainGridTextsFit(const TfmPermutaciok& window);
// Every text the distribution grid can hold fits its column; hands orders
// 1..10 over to the window for that (and so writes their files).
void ExpectDistributionGridTextsFit(TfmEloszlasok& window);
// Each button's caption (and picture) fits inside the style's contents
// rectangle of the button.
void ExpectButtonCaptionsFit(const std::vector<QPushButton*>& buttons);
// The labels' texts fit their places (the ink of the serif), and the order
// box its longest order, "10".
void ExpectLabelsAndTheBoxFit(const TfmPermutaciok& main, const TfmEloszlasok& distribution);

// The contrast ratio (WCAG) between the text and the background of a picture
// of a control: the background is its commonest colour, the text the pixel
// that stands out from it the most (a glyph's core, clear of its softened
// edge).
double DrawnContrast(const QImage& picture);

class KalvoWindows : public ::testing::Test {
protected:
    // The decimal separator the windows are created with.
    explicit KalvoWindows(QString separator = QStringLiteral(","));

    void SetUp() override;
    void TearDown() override;

    // Shows the main window as the program does and waits for its activation.
    void Start();
    // With a one-line help file, Start()s and clicks click's button; the window it shows.
    QWidget& StartAndClick(const ShowingButton& click);
    // Gives TheMain() the activation back, as the window manager does when
    // the user returns to it, and waits for it.
    void ReturnToMainWindow();
    // Types text into a freshly cleared edN and presses and releases Enter.
    void Confirm(const QString& text);
    // Puts text into a cleared edN without confirming it.
    void TypeIntoEdN(const QString& text);
    // With LastN at 5 and its files already removed, confirms 6 and expects
    // order 6 alone to be computed and written: nothing started again at 1.
    void ExpectConfirmingSixWritesOrderSixAlone();

    TfmPermutaciok& Main() const { return *TheMain(); }
    TfmEloszlasok& Dist() const { return *TheDistribution(); }

    WorkingFolder folder;
    ErrorBoxAnswerer boxes;

private:
    QString m_separator;
};
