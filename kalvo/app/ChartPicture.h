#pragma once
// Writing a chart view to a picture file, in the format its name chooses.

#include "PictureFile.h"

#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

class QChartView;

// A picture was to be saved under a name whose extension no writer knows.
class UnknownPictureFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The raster formats Qt's image writer can write here (lower case), but the icon formats.
std::vector<std::string> WritableRasterFormats();

// The format fileName chooses (ChoosePictureFormat); throws UnknownPictureFormat when none.
PictureFormat PictureFormatFor(const QString& fileName, const QString& chosenExtension);

// Writes view, at its size in pixels, as picture, titled title; the file takes its place only
// when complete (ReplaceFiles). Throws FileWriteError with the short cause.
void WriteChartPicture(QChartView& view, const QString& title, const PictureFormat& picture);
