#pragma once
// The distribution window: one grid column per order handed over, one row per inversion number,
// and for every order the two files Eloszlas.N and Gyakorisag.N written into the working folder.

#include "InversionEngine.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;
class StringGrid;

class TfmEloszlasok final : public QWidget {
    Q_OBJECT
public:
    // The window, hidden, its grid holding only "N" at (0, 0) and "1" at (1, 0); closing hides it.
    explicit TfmEloszlasok(QWidget* parent = nullptr);

    // ShowOrder, then writes Eloszlas.N and Gyakorisag.N from entries 0..N(N-1)/2 of Distribution;
    // throws FileWriteError when a file cannot be written, the grid already showing the order.
    void EloszlasKi(std::uint8_t N, const TEloszlas& Distribution);
    // Shows order N (1..10) in column N, growing the grid as needed, never shrinking it.
    void ShowOrder(std::uint8_t N, const TEloszlas& Distribution);

    QLabel* lbCimke = nullptr;
    StringGrid* sgEloszlasok = nullptr;
    QPushButton* btBecsuk = nullptr;
    QPushButton* btChart = nullptr;

Q_SIGNALS:
    // "&Grafikon" was clicked.
    void ChartWanted();

private:
    void btBecsukClick();
    void btChartClick();
};
