#pragma once
// The chart window "Eloszlások grafikonja": the distributions handed to the
// distribution window drawn on Qt Charts, in two views. "Egy rend" shows one
// order's relative frequencies as bars under the normal density of the same
// mean and variance; "Összes rend, standardizálva" draws every order from 2
// on standardised, over the standard normal density, so that the convergence
// can be seen. The figures and every choice of layout come from the core
// (DistributionChart, ChartLayout); the window only feeds them to its series.
//
// The window is made the first time it is shown (ShowKalvoChartWindow in
// KalvoStartup.h), so that a run which never opens it never builds a chart.
// Until then the orders handed over (GrafikonRogzit) are only recorded in
// ChartOrders(); the window draws from that record.

#include "ChartLayout.h"
#include "InversionEngine.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <stdexcept>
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

// A picture was to be saved under a name whose extension no writer knows.
class UnknownPictureFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TfmGrafikon final : public QWidget {
    Q_OBJECT
public:
    // The window, hidden, with view "Egy rend" chosen; it draws the orders of
    // ChartOrders() when it is shown. decimalSeparator (the one read at
    // start-up) goes into the title's and the axes' numbers. Closing it hides
    // it and never ends the program.
    explicit TfmGrafikon(const QString& decimalSeparator, QWidget* parent = nullptr);
    ~TfmGrafikon() override;

    // Rebuilds the view on screen, and the order list, from ChartOrders().
    // Runs when the window is shown, when a view or an order is chosen, and
    // for every order that changes the record while the window is visible.
    void Frissit();

    // Writes the chart of the current view to fileName, at the chart's size
    // in pixels, in the format its extension names (ChoosePictureFormat):
    // SVG, or one of the raster formats Qt's image writer knows (PNG, JPEG,
    // BMP, ...); a name without an extension gets chosenExtension and its
    // format. The picture is written beside the file and takes its place
    // only when complete (ReplaceFiles), so a failure leaves an existing file
    // as it was. Throws UnknownPictureFormat, writing nothing, for an
    // extension no writer knows, and FileWriteError with the short cause for
    // a failed write.
    void KepMentes(const QString& fileName, const QString& chosenExtension = QStringLiteral("png"));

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

    void FrissitOrderList();
    void FrissitEgyRend();
    void FrissitOsszesRend();
    void AlkalmazSzineket();
    bool SotetHatter() const;
    QChartView* ShownView() const;

    std::string m_decimalSeparator; // UTF-8
    int m_chosenN = 0;              // 0: follow the largest order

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

// The orders handed over for the chart so far, program-wide, whether the
// chart window exists or not. Empty at start; DestroyKalvoWindows empties it.
ChartRecord& ChartOrders();

// Gives order N's (1..10) distribution to the chart: ChartOrders() keeps it
// from now on, replacing what an earlier hand-over of N left, and a visible
// chart window draws it at once, or, while a ChartDrawnOnce lives, when that
// ends. The same distribution handed over again changes nothing.
void GrafikonRogzit(std::uint8_t N, const TEloszlas& Distribution);

// Held by a handler that hands several orders over in one run: while one
// lives, the orders are only recorded, and when the last one ends (also by a
// failure that ends the run) a visible chart window draws them all at once.
// Drawing each order as it comes would lay the chart's axes out again for
// every order, which costs more than the whole rest of the run.
class ChartDrawnOnce {
public:
    ChartDrawnOnce();
    ~ChartDrawnOnce();
    ChartDrawnOnce(const ChartDrawnOnce&) = delete;
    ChartDrawnOnce& operator=(const ChartDrawnOnce&) = delete;
};
