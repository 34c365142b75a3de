#pragma once
// Grevan's run window `Gr` (class TGr) and the state of the run beside it;
// the computation is the core's (Graf.h), the map of the run: RunWindow.cpp.

#include "Graf.h"

#include <QWidget>

#include <string>

class QApplication;
class QLocale;

class TGr : public QWidget {
    Q_OBJECT

public:
    // Builds the stored window (borderless 272 x 84 at 151, 75, kept on the
    // screen), sets Gr and runs Hajra, whose errors go to the error box.
    explicit TGr(QWidget* parent = nullptr);
    ~TGr() override;

    // Creation handler: times LoadGraph and GreedyWalk and shows the report
    // (or a stuck walk's warning) with its details; LoadGraph's errors leave it.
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

// The seconds' decimal separator, read at start-up.
extern std::string DecimalSeparator;

// The graph file the run reads: GraphFileName here unless UseGraphFile.
extern std::string GraphPath;

// The graph file as the command line named it; empty when none was.
extern std::string GraphFileShown;

// Makes the run read `file` (relative to here) and name it in its box.
void UseGraphFile(const std::string& file);

// What the run's load read and found, for its box's details.
extern TLoadDetails LoadDetails;

// locale's decimal separator as UTF-8 when one character, else ".".
std::string DecimalSeparatorOf(const QLocale& locale);

// The user's decimal separator: DecimalSeparatorOf the system locale.
std::string ReadDecimalSeparator();

// Reads the separator, creates Gr (which runs and shows the box) and runs
// the event loop until Zar closes Gr; returns its exit code.
int RunGrevan(QApplication& app);
