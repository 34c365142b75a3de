#pragma once
// The chart window "Eloszlások grafikonja": the distributions handed to the
// distribution window drawn on Qt Charts, in two views. "Egy rend" shows one
// order's relative frequencies as bars under the normal density of the same
// mean and variance; "Összes rend, standardizálva" draws every order from 2
// on standardised, over the standard normal density, so that the convergence
// can be seen. The figures come from the core (DistributionChart); the window
// only keeps the orders it was given and feeds their figures to its series.

#include "InversionEngine.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

class QBarSet;
class QButtonGroup;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QValueAxis;

class TfmGrafikon final : public QWidget {
    Q_OBJECT
public:
    // The window, hidden, with no order yet and view "Egy rend" chosen.
    // decimalSeparator (the one read at start-up) goes into the title's and
    // the axes' numbers. Closing it hides it and never ends the program.
    explicit TfmGrafikon(const QString& decimalSeparator, QWidget* parent = nullptr);
    ~TfmGrafikon() override;

    // Keeps order N's (1..10) distribution for the chart from now on,
    // replacing what an earlier hand-over of N left; the same distribution
    // handed over again changes nothing. Only a copy is taken while the
    // window is hidden; while it is visible the view on screen is rebuilt
    // once the running handler has returned to the event loop, however many
    // orders it hands over. A view is also rebuilt when it is shown or chosen.
    void Rogzit(std::uint8_t N, const TEloszlas& Distribution);

    // Writes the chart of the current view to fileName: SVG when the name
    // ends in ".svg" (any case), PNG otherwise, at the chart's size. The
    // picture is written beside the file and takes its place only when
    // complete (ReplaceFiles), so a failure leaves an existing file as it
    // was. Throws FileWriteError with the short cause.
    void KepMentes(const QString& fileName);

    // The order view "Egy rend" shows: the user's choice in cbN once made,
    // until then the largest order recorded; 0 before any order.
    int ShownOrder() const;
    // The name the save dialog offers: "Grafikon.N.png" in view "Egy rend",
    // "Grafikon.png" in view "Összes rend, standardizálva".
    QString DefaultFileName() const;

    QRadioButton* rbEgyRend = nullptr;
    QRadioButton* rbOsszesRend = nullptr;
    QLabel* lbN = nullptr;
    QComboBox* cbN = nullptr;
    QPushButton* btMentes = nullptr;
    QStackedWidget* swNezetek = nullptr;
    QChartView* cvEgyRend = nullptr;
    QChartView* cvOsszesRend = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rbNezetClick();
    void cbNSelect();
    void btMentesClick();

    void Frissit();
    void FrissitOrderList();
    void FrissitEgyRend();
    void FrissitOsszesRend();
    void AlkalmazSzineket();
    bool SotetHatter() const;
    QChartView* ShownView() const;

    std::string m_decimalSeparator; // UTF-8
    std::array<TEloszlas, 11> m_orders{};
    std::bitset<11> m_recorded;
    int m_chosenN = 0; // 0: follow the largest order
    // A view whose series do not show the orders recorded yet.
    bool m_staleEgyRend = false;
    bool m_staleOsszesRend = false;
    QTimer m_rebuild;

    QButtonGroup* m_views = nullptr;
    // View "Egy rend".
    QChart* m_egyRend = nullptr;
    QBarSet* m_bars = nullptr;
    QLineSeries* m_curve = nullptr;
    QValueAxis* m_egyX = nullptr;
    QValueAxis* m_egyY = nullptr;
    // View "Összes rend, standardizálva": one line per order 2..10, created
    // when the order first comes, and the standard normal density.
    QChart* m_osszes = nullptr;
    std::array<QLineSeries*, 11> m_standardised{};
    QLineSeries* m_standardNormal = nullptr;
    QValueAxis* m_osszesX = nullptr;
    QValueAxis* m_osszesY = nullptr;
};

// The chart window, created hidden at start-up after the other three
// (CreateKalvoWindows) and valid until DestroyKalvoWindows.
extern TfmGrafikon* fmGrafikon;
