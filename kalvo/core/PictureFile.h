#pragma once
// Saving a chart as a picture: the name offered, the format chosen, the SVG's size, the messages.

#include <optional>
#include <string>
#include <vector>

// "Grafikon.png" for the view of all orders, "Grafikon.N.png" for the view of order N.
std::string ChartFileName(bool allOrders, int N);

struct PictureFilter {
    std::string text;
    std::string extension; // what a name typed without one gets
};
// The save dialog's choices: PNG, SVG and JPEG, in that order.
const std::vector<PictureFilter>& PictureFilters();

struct PictureFormat {
    std::string fileName; // UTF-8, the name to write
    std::string format;   // "svg", or a raster format as Qt's image writer names it
};
// The format fileName's extension names in any case, "svg" or one of rasterFormats (a name
// without one gets "." + chosenExtension); nothing for an unknown or empty extension.
std::optional<PictureFormat> ChoosePictureFormat(const std::string& fileName, const std::string& chosenExtension,
                                                 const std::vector<std::string>& rasterFormats);
// The message for a name that no writer knows: where, why, and the extensions that can be written.
std::string UnknownFormatText(const std::string& fileName, const std::vector<std::string>& rasterFormats);
// svg with its outermost element's width and height in plain pixels; other text as it was.
std::string SvgWithPixelSize(const std::string& svg, int width, int height);
// The cause of a failed save whose picture could not be encoded.
inline constexpr const char* PictureEncodingFailed = "Encoding failed";
// The cause of a failed handout whose pages could not be drawn.
inline constexpr const char* HandoutDrawingFailed = "PDF drawing failed";
// The message for a failed save: where, why (cause in Hungarian, a cause of the file routines,
// PictureEncodingFailed or HandoutDrawingFailed; another one as it is) and that the old file stayed.
std::string SaveFailureText(const std::string& fileName, const std::string& cause);
// The same message for a failed handout PDF.
std::string HandoutSaveFailureText(const std::string& fileName, const std::string& cause);
