#pragma once
// The chart window "Eloszlások grafikonja": the orders handed over, and the core's up to
// LargestLimitOrder, drawn in four views (ChartViews). Made when first shown (WindowOwner); it
// draws orders up to 10 from the owner's record of them. "PDF…" and "Nyomtatás…" give the
// handout of both windows' tables and the view shown, in the light look (Handout.h).

#include "ChartRecord.h"
#include "ChartViews.h"
#include "Handout.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QChartView;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class ChartWindow final : public QWidget {
    Q_OBJECT
public:
    // The window, hidden, with view "Egy rend" chosen, drawing orders (which outlives it) when
    // shown; decimalSeparator goes into its numbers; its handouts hold the tables handoutTables
    // gives when asked. Closing it only hides it.
    ChartWindow(const QString& decimalSeparator, const ChartRecord& orders,
                std::function<HandoutTables()> handoutTables, QWidget* parent = nullptr);
    ~ChartWindow() override;

    // Draws the view on screen, and the order list, from the orders anew.
    void Refresh();
    // Writes the current view to fileName in the format its extension names (a name without one
    // gets chosenExtension); an existing file stays as it was on failure. Throws
    // UnknownPictureFormat, writing nothing, or FileWriteError.
    void SavePicture(const QString& fileName, const QString& chosenExtension = QStringLiteral("png"));

    // The order "Egy rend" and "Eloszlásfüggvény" show: the user's pick (up to LargestLimitOrder),
    // until then the largest recorded; 0 before any.
    int ShownOrder() const;
    // "Grafikon.N.png" in view "Egy rend", "Grafikon.png" in "Összes rend",
    // "Eloszlasfuggveny.N.png" and "Konvergencia.png" in the others.
    QString DefaultFileName() const;

    QRadioButton* rbOneOrder = nullptr;
    QRadioButton* rbAllOrders = nullptr;
    QRadioButton* rbFunction = nullptr;
    QRadioButton* rbConvergence = nullptr;
    QLabel* lbOrder = nullptr;
    QComboBox* cbOrder = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btPdf = nullptr;
    QPushButton* btPrint = nullptr;
    QStackedWidget* swViews = nullptr;
    QChartView* cvOneOrder = nullptr;
    QChartView* cvAllOrders = nullptr;
    QChartView* cvFunction = nullptr;
    QChartView* cvConvergence = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rbViewClick();
    void cbOrderSelect();
    void btSaveClick();
    void btPdfClick();
    void btPrintClick();

    // The handout of the tables and the view shown, its chart drawn in the light look on paper.
    Handout PaperHandout();
    QChartView* ShownView() const;

    const ChartRecord& m_orders;
    ChartViews m_views;
    bool m_built = false;
    int m_chosenN = 0; // 0: follow the largest order
    QButtonGroup* m_viewChoice = nullptr;
    std::function<HandoutTables()> m_handoutTables;
    // Made at the first print, and kept so that the choices of the print dialog hold for the next.
    std::unique_ptr<QPrinter> m_printer;
};
