#pragma once
// Writing a chart view to a picture file, in the format its name chooses (PictureFile.h).

#include "NoSettings.h"
#include "PictureFile.h"

#include <QFileDialog>
#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

class QChartView;

class UnknownPictureFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The raster formats Qt's image writer can write here (lower case), but the icon formats.
std::vector<std::string> WritableRasterFormats();
// The format fileName chooses; throws UnknownPictureFormat when no writer knows its extension.
PictureFormat PictureFormatFor(const QString& fileName, const QString& chosenExtension);
// Writes view at its size in pixels as picture, replacing the file only whole (FileWriteError).
void WriteChartPicture(QChartView& view, const QString& title, const PictureFormat& picture);

// Qt's own dialog (not the platform's) for saving a picture in folder: its columns widen to show
// their texts whole, and its question whether to replace a file is AskToReplace's.
class PictureSaveDialog final : public SettingsFreeFileDialog {
    Q_OBJECT
public:
    PictureSaveDialog(QWidget* parent, const QString& caption, const QString& folder);
    void accept() override;
};
// Asks over parent, titled title, whether to replace the file fileName, as Qt's own dialog words it,
// in a box wide enough for its whole title; true for Yes, No being the default.
bool AskToReplace(QWidget* parent, const QString& title, const QString& fileName);
