#pragma once
// Helpers of Grevan's window tests: an answerer that records and clicks away
// every message box, a temporary working folder that puts the program-wide
// state back after the test, and a run of the whole program that cannot hang.

#include <QAbstractButton>
#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTextEdit;

// The error box's texts for a graph file that cannot be opened and for a
// malformed number: the load's message and a full stop.
inline constexpr const char* NotOpenBoxText = "I/O error 104.";
inline constexpr const char* InvalidNumberBoxText = "Invalid numeric input.";

// 1-2-...-999 with weight 1 and a line feed after each triple: vertex 0 is
// present through the end triple, its row of zero cells leads to 1; a full
// walk of 998, and the longest details line, on the cells of row 0.
QByteArray ChainGraph();

// What a message box showed when it was answered.
struct SeenBox {
    QString title;
    QString text;
    QString labelText;
    QMessageBox::Icon icon = QMessageBox::NoIcon; // the style's icon of that kind that it showed
    QStringList buttons;                          // the buttons that answer the box
    QString detailsButton;                        // the button Qt adds for the details, empty when there is none
    QString detailsButtonOpen;                    // its text once clicked (BoxAnswerer::OpenDetails)
    QString detailedText;                         // the text of its details area
    bool detailsHiddenAtFirst = false;            // the details area was hidden when the box came up
    QString shownDetails;                         // what the details area showed once opened (BoxAnswerer::OpenDetails)
    int labelLines = 0;                           // text lines the label is tall
    bool brokenAtCr = false;     // taller than the text with a space for the CR, laid out as the label does
    bool asWithLineFeed = false; // as tall as the text with a line feed for the CR
    bool centred = false;
};

// Answers every message box that becomes the active modal window, once its
// late details have joined: records what it shows and clicks its OK button. With OpenDetails, it first clicks
// the details button, as a user would, and records what the details area
// then shows. With an action, it runs that on the box before it answers it
// (after opening the details, if asked to).
class BoxAnswerer : public QObject {
public:
    enum Details { LeaveDetails, OpenDetails };
    using Action = std::function<void(QDialog& box)>;
    explicit BoxAnswerer(Details details = LeaveDetails, Action action = {});
    std::vector<SeenBox> boxes;

private:
    void Poll();
    QTimer m_timer;
    Details m_details;
    Action m_action;
    bool m_busy = false;
};

// The details button of a box (the one button in the action role), or null.
QAbstractButton* DetailsButton(QDialog& box);

// A box's text, or null.
QLabel* BoxLabel(QDialog& box);

// A box's details area, or null.
QTextEdit* DetailsArea(QDialog& box);

// A box's row of buttons: the ones that answer it, and the details button.
QList<QAbstractButton*> BoxButtons(QDialog& box);

// A temporary working folder, optionally holding the graph file; the
// previous working folder and the program-wide settings come back after.
// While it stands the run's clock gives set readings (this library links
// its own MonotonicMilliseconds in place of the core's). Not copyable.
class RunFolder {
public:
    // Makes a fresh folder current and, given `graph`, writes it there as "gm1000.08".
    explicit RunFolder(const std::optional<QByteArray>& graph = std::nullopt);
    ~RunFolder();

    bool IsValid() const { return m_folder.isValid(); }
    // Writes the graph file "gm1000.08" with these bytes.
    void WriteGraph(const QByteArray& bytes);
    // The run's clock gives these readings in turn, then the last one again.
    static void Readings(std::vector<std::int64_t> readings);

private:
    QString m_previous;
    std::string m_separator;
    QTemporaryDir m_folder;
};

// How a run of the whole program ended.
struct ProgramEnd {
    int code = 0;
    bool timedOut = false; // the watchdog ended the event loop after 20 s
};

// Runs the whole program (start-up, box, event loop) under a watchdog that
// ends the event loop with 99 if it has not ended by itself within 20 s;
// afterwards the last closed window quits the application again.
ProgramEnd RunWholeProgram();
