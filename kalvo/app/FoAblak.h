#pragma once
// Kalvo's main window "Permutációk".
//
// Map: the window reads an order N from edN and drives the engine
// (InversionEngine: ComputeDistribution, Factorial, ClearDistributions) one
// order at a time from LastN + 1 up to N. Each order's row goes into sgInvDb
// (texts from NumberText); then its hand-off gives the order's distribution
// to the chart (GrafikonAblak: GrafikonRogzit, which records it; a visible
// chart window is drawn once per confirmation, ChartDrawnOnce) and to the
// distribution window fmEloszlasok (EloszlasAblak: EloszlasKi), which shows
// it and writes its two files (DistributionFiles). Every activation starts again at order 1. The
// help button hands over to the information window fmInfo (InfoUnit). Errors
// end the handler and reach the standard error report (ErrorReport). The
// windows' references live in KalvoStartup.

#include "InversionEngine.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class EditBox;
class QLabel;
class QPushButton;
class StringGrid;

class TfmPermutaciok final : public QWidget {
    Q_OBJECT
public:
    // The window, hidden, with "1" in edN and the grid's headers and an empty
    // row 1. decimalSeparator (one character) goes into the average column.
    // Needs fmEloszlasok (and, for the help button, fmInfo) from the first
    // activation on.
    explicit TfmPermutaciok(const QString& decimalSeparator, QWidget* parent = nullptr);
    ~TfmPermutaciok() override;

    QLabel* lbCimke = nullptr;
    QLabel* lbN = nullptr;
    QLabel* lbInvDb = nullptr;
    EditBox* edN = nullptr;
    StringGrid* sgInvDb = nullptr;
    QPushButton* btVege = nullptr;
    QPushButton* btEloszlas = nullptr;
    QPushButton* bbInfo = nullptr;

    // The order last read from edN (1 after every activation), the highest
    // order whose row was written since the last activation, and the total
    // inversion number of the order being computed.
    std::int32_t NewN = 0;
    std::int32_t LastN = 0;
    std::int32_t InvTotal = 0;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fmPermutaciokActivate();
    void edNEditingDone();
    void btVegeClick();
    void btEloszlasClick();
    void bbInfoClick();

    void ActivateReportingOnce();
    // The one way every order leaves this window: to the chart, then to the
    // distribution window.
    void HandOff(std::uint8_t N, const TEloszlas& Dist);
    void WriteRow(std::int32_t k, std::int32_t total);
    // clRed (with black text) when red, else clWindow.
    void SetEdNRed(bool red);

    std::string m_decimalSeparator; // UTF-8
    bool m_placed = false;
    // The message of the last activation failure shown to the user, until a
    // hand-off succeeds again.
    std::optional<std::string> m_reportedActivationFailure;
};
