#pragma once
// Kalvo's main window "Permutációk". Map: an order N read from edN drives InversionEngine from LastN + 1
// up to N (order 1 again at every activation); each order's row goes into sgInvDb (NumberText) and its
// distribution, through WindowOwner, to the chart and to EloszlasAblak, which writes its files.

#include "InversionEngine.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class EditBox;
class QLabel;
class QPushButton;
class StringGrid;

// What the main window says happened, for the one who owns the windows to pass on; all are set.
struct MainWindowEvents {
    // Order N's distribution, just computed (order 1's at every activation); a FileWriteError
    // thrown ends the handler that handed it over.
    std::function<void(std::uint8_t N, const TEloszlas& Dist)> orderHandedOver;
    // One confirmation's orders come between these two; the second comes also after a failure.
    std::function<void()> ordersComing;
    std::function<void()> ordersCame;
    // "&Eloszlás" and "&Help" were clicked; the main window is closing.
    std::function<void()> distributionWanted;
    std::function<void()> helpWanted;
    std::function<void()> closing;
};

class TfmPermutaciok final : public QWidget {
    Q_OBJECT
public:
    // The window, hidden, with "1" in edN, the grid's headers and an empty row 1; decimalSeparator
    // (one character) goes into the averages, and events hear what happens.
    TfmPermutaciok(const QString& decimalSeparator, MainWindowEvents events, QWidget* parent = nullptr);
    ~TfmPermutaciok() override;

    QLabel* lbCimke = nullptr;
    QLabel* lbN = nullptr;
    QLabel* lbInvDb = nullptr;
    EditBox* edN = nullptr;
    StringGrid* sgInvDb = nullptr;
    QPushButton* btVege = nullptr;
    QPushButton* btEloszlas = nullptr;
    QPushButton* bbInfo = nullptr;

    // The order last read from edN, the highest order whose row is written since the last
    // activation, and the total inversion number of the order being computed.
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
    void HandOff(std::uint8_t N, const TEloszlas& Dist);
    void WriteRow(std::int32_t k, std::int32_t total);
    void SetEdNRed(bool red);

    MainWindowEvents m_events;
    std::string m_decimalSeparator; // UTF-8
    bool m_placed = false;
    // The last activation failure shown, until a hand-off succeeds again.
    std::optional<std::string> m_reportedActivationFailure;
};
