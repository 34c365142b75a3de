#pragma once
// Writing a chart view to a picture file, in the format its name chooses (PictureFile.h).

#include "PictureFile.h"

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
