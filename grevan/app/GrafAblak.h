#pragma once
// Grevan's run window `Gr` (class TGr). The core does the computation:
// Graf holds the graph record `Graph`, its loader LoadGraph and GreedyWalk;
// SpanningForest weighs the true minimal spanning tree; RunReport builds the
// texts and DetailsText the boxes' details from what the loader gathered.
// The window's creation handler Hajra times the load and the walk (with the
// clock and the decimal separator of GrevanState) and shows the report
// (GrevanBoxes); its activation handler Zar closes it, and closing it ends
// the program.

#include <QWidget>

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
