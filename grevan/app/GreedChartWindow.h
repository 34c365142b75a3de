#pragma once
// The chart window "A mohó bejárás grafikonja", the picture of greed, opened from a
// walk's box. Its figures come from the core (GreedChart); its views
// (GreedChartViews) draw them in the window's font and palette.

#include "GreedChart.h"

#include <QString>
#include <QWidget>

#include <stdexcept>

class QChartView;
class QRadioButton;
class QPushButton;
class QStackedWidget;
class CircleChart;
class StepsChart;

// A picture that could not be saved; what() is the box's text (UTF-8).
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GreedChartWindow final : public QWidget {
    Q_OBJECT

public:
    // The window over `figures`, hidden, with view "Lépések" chosen; the view
    // "Gráf" only where the figures have a circle. Closing it hides it.
    explicit GreedChartWindow(const TGreedChart& figures, QWidget* parent = nullptr);
    ~GreedChartWindow() override;

    // Writes the view on screen to fileName at its size in pixels, PNG or
    // SVG as ChoosePicture tells from the name and chosenExtension, through
    // a file beside it that replaces it only when complete. Throws
    // PictureError with the box's text, writing nothing, where it cannot.
    void SavePicture(const QString& fileName, const QString& chosenExtension = QStringLiteral("png"));

    // The name the save dialog offers: "Lepesek.png" or "Graf.png".
    QString DefaultFileName() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ChooseView();
    void SaveClicked();
    void Restyle();
    QChartView* ShownView() const;

    QRadioButton* m_stepsButton = nullptr;
    QRadioButton* m_graphButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QStackedWidget* m_views = nullptr;
    QChartView* m_stepsView = nullptr;
    QChartView* m_graphView = nullptr;
    StepsChart* m_steps = nullptr;
    CircleChart* m_circle = nullptr;
};

// Opens the chart window of `walk` on `graph` over `parent` (a walk's box):
// made at the first call, placed on the parent's screen within its room,
// and shown, raised and activated again at later calls. It is a window of
// its own, not blocked by the modal box, and goes when the parent goes.
GreedChartWindow* ShowGreedChart(const TGraph& graph, const TWalk& walk, QWidget& parent);
