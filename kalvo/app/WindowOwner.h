#pragma once
// The one owner of Kalvo's windows: it makes the main window at start, the others when first needed,
// and passes on what the main window says happened (MainWindowEvents); no window knows another.

#include "ChartRecord.h"
#include "FoAblak.h"

#include <QObject>
#include <QString>

#include <memory>

class ChartWindow;
class TfmEloszlasok;
class TfmInfo;

// The locale's decimal separator (QLocale's default) when it is one character, otherwise ".".
QString LocaleDecimalSeparator();

class WindowOwner final : public QObject {
public:
    // Makes the main window, hidden, writing decimalSeparator (one character) in its averages.
    explicit WindowOwner(const QString& decimalSeparator);
    ~WindowOwner() override;

    TfmPermutaciok& fmPermutaciok() { return *m_main; }
    // Made when first asked for, showing every order handed over until then; hidden at first.
    TfmEloszlasok& fmEloszlasok();
    TfmInfo& fmInfo();
    // The chart window once it has been shown; null before.
    ChartWindow* Chart() const { return m_chart.get(); }
    // Every order handed over, the latest distribution of each.
    const ChartRecord& HandedOrders() const { return m_handed; }

    // Shows the main window (centred the first time) as the active window; the event loop then
    // delivers its activation.
    void ShowMainWindow();
    // Shows the chart window raised and active; from hidden or minimised its outer frame stands at
    // left 550 just below the distribution window's.
    void ShowChartWindow();

    // What the main window's hand-over does: order N's distribution to the chart and to the
    // distribution window, which writes its files (FileWriteError).
    void HandOver(std::uint8_t N, const TEloszlas& Dist);

private:
    MainWindowEvents Events();
    void OrdersComing();
    void OrdersCame();
    void DistributionWanted();
    void MainWindowClosing();
    void DrawChartIfVisible();

    QString m_separator;
    ChartRecord m_handed;
    int m_ordersComing = 0;
    bool m_drawingOwed = false;
    // Destroyed from the last: the main window first, since its handlers reach the others.
    std::unique_ptr<ChartWindow> m_chart;
    std::unique_ptr<TfmInfo> m_info;
    std::unique_ptr<TfmEloszlasok> m_distribution;
    std::unique_ptr<TfmPermutaciok> m_main;
};
