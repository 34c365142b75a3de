#pragma once
// Grevan's run window `Gr` (class TGr). The core does the computation:
// Graf holds the graph record `Graph`, its loader LoadGraph and GreedyWalk;
// RunReport builds the texts. The window's creation handler Hajra times the
// load and the walk and shows the report (GrevanBoxes); its activation
// handler Zar closes it, and closing it ends the program.

#include <QWidget>

#include <cstdint>
#include <string>

class TGr : public QWidget {
    Q_OBJECT

public:
    // Builds the window with its stored layout (no border, 272 x 84 at 151,
    // 75, button-face colour), sets Gr, then runs Hajra. An error leaving
    // Hajra ends it and is shown in the error box; the window is created
    // either way, hidden and disabled.
    explicit TGr(QWidget* parent = nullptr);
    ~TGr() override;

    // Creation handler: clock, hide, disable, invisible, LoadGraph,
    // GreedyWalk, clock, then the report (or the warning of a stuck walk).
    // Errors of LoadGraph leave it.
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

// The clock Hajra times with, in milliseconds; MonotonicMilliseconds unless a
// test puts another in.
extern std::int64_t (*ClockReading)();

class QLocale;

// The decimal separator of `locale` as UTF-8 when it is a single character,
// else ".".
std::string DecimalSeparatorOf(const QLocale& locale);

// The user's decimal separator: DecimalSeparatorOf the system locale.
std::string ReadDecimalSeparator();
