#pragma once
// Grevan's run window `Gr` (class TGr) and the state of the run beside it.
// The core does the computation: Graf holds the graph record `Graph`, its
// loader LoadGraph and GreedyWalk with its total WalkLength; SpanningForest
// weighs the true minimal spanning tree; RunReport builds the texts and
// DetailsText the boxes' details from what the loader gathered. The window's
// creation handler Hajra times the load and the walk (MonotonicMilliseconds;
// the seconds shown with DecimalSeparator) and shows the report
// (GrevanBoxes); its activation handler Zar closes it, ending the program.

#include "Graf.h"

#include <QWidget>

#include <string>

class QApplication;
class QLocale;

class TGr : public QWidget {
    Q_OBJECT

public:
    // Builds the window with its stored layout (no border, 272 x 84 at 151,
    // 75, button-face colour; moved the least distance that keeps it on a
    // screen too small for that place), sets Gr, then runs Hajra. An error leaving
    // Hajra ends it and is shown in the error box; the window is created
    // either way, hidden and disabled.
    explicit TGr(QWidget* parent = nullptr);
    ~TGr() override;

    // Creation handler: clock, hide, disable, invisible, LoadGraph,
    // GreedyWalk, clock, then the spanning tree and the report (or the
    // warning of a stuck walk) with its details. Errors of LoadGraph leave
    // it, with what the load found in LoadDetails.
    void Hajra();

    // Activation handler: closes Gr; runs once.
    void Zar();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_shown = false;
    bool m_closing = false;
};

// The program's run window while it exists, else null.
extern TGr* Gr;

// The decimal separator of the seconds, read at start-up (ReadDecimalSeparator).
extern std::string DecimalSeparator;

// The graph file the run reads: GraphFileName in the working folder
// unless the command line named another (UseGraphFile).
extern std::string GraphPath;

// The graph file as the command line named it, which the box then names;
// empty when none was named.
extern std::string GraphFileShown;

// Makes the run read `file` (as given, relative to the current folder) and
// name it in its box.
void UseGraphFile(const std::string& file);

// What the run's load read and found, for the details of its box; filled
// by LoadGraph whether the load succeeds or raises.
extern TLoadDetails LoadDetails;

// The decimal separator of `locale` as UTF-8 when it is a single character,
// else ".".
std::string DecimalSeparatorOf(const QLocale& locale);

// The user's decimal separator: DecimalSeparatorOf the system locale.
std::string ReadDecimalSeparator();

// Grevan's start-up on an existing application object: reads the decimal
// separator, creates Gr (whose creation does the whole run and shows its
// box), then runs the event loop, which shows Gr, activates it and ends when
// Zar has closed it. Returns the event loop's exit code.
int RunGrevan(QApplication& app);
