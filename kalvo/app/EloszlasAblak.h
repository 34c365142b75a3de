#pragma once
// The distribution window: one grid column per order handed over, one row
// per inversion number, and for every order the two files Eloszlas.N and
// Gyakorisag.N written into the working folder.

#include "InversionEngine.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;
class StringGrid;

class TfmEloszlasok final : public QWidget {
    Q_OBJECT
public:
    // The window, hidden, with its grid holding only "N" at (0, 0) and the
    // header "1" at (1, 0). Closing it hides it and never ends the program.
    explicit TfmEloszlasok(QWidget* parent = nullptr);

    // Shows order N (1..10) in column N, growing the grid as needed but never
    // shrinking it, then writes Eloszlas.N and Gyakorisag.N into the working
    // folder from entries 0..N(N-1)/2 of Distribution. Works whether the
    // window is shown or not. Throws FileWriteError when a file cannot be
    // written; the grid already has the order then.
    void EloszlasKi(std::uint8_t N, const TEloszlas& Distribution);

    QLabel* lbCimke = nullptr;
    StringGrid* sgEloszlasok = nullptr;
    QPushButton* btBecsuk = nullptr;
    QPushButton* btGrafikon = nullptr;

private:
    void btBecsukClick();
    void btGrafikonClick();
};
