#pragma once
// What both programs' chart windows do the same way on Qt Charts: the view of
// a chart, a view's SVG document, and the save dialog's choice of a picture
// file by its filters.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QChart;
class QChartView;
class QFileDialog;
class QWidget;

// The view showing chart, antialiased and frameless, a child of parent, named name for tests
// and accessibleName for screen readers.
QChartView* MakeChartView(const QString& name, const QString& accessibleName, QChart* chart, QWidget* parent);

// view drawn in its own units into an SVG document of its size, titled title and described by
// the view's accessible description; the width and height stay as Qt's generator writes them.
QByteArray ViewSvg(QWidget& view, const QString& title);

// A choice of the save dialog ("PNG-kép (*.png)") and the extension it gives a name typed without one.
struct PictureFilterChoice {
    QString text;
    QString extension;
};

// The file chosen in a save dialog and the extension of the filter chosen with it.
struct ChosenPicture {
    QString fileName;
    QString extension;
};

// Runs dialog (set up by the caller to save) offering filters (not empty), the first chosen, with
// defaultName selected; a name typed without an extension gets the chosen filter's before the
// dialog asks whether to replace a file of that name. Nothing when the user cancels.
std::optional<ChosenPicture> AskPictureFile(QFileDialog& dialog, const std::vector<PictureFilterChoice>& filters,
                                            const QString& defaultName);
