#pragma once
// Saving a chart as a picture: the name offered, the format chosen, the SVG's size, the messages.

#include <optional>
#include <string>
#include <vector>

// "Grafikon.png" for the view of all orders, "Grafikon.N.png" for the view of order N.
std::string ChartFileName(bool allOrders, int N);

// A choice of the save dialog: its text and the extension a name typed without one gets.
struct PictureFilter {
    std::string text;
    std::string extension;
};
// PNG, SVG and JPEG, in that order.
const std::vector<PictureFilter>& PictureFilters();

// How a picture is written: "svg", or a raster format as Qt's image writer names it ("png", ...).
struct PictureFormat {
    std::string fileName; // UTF-8, the name to write
    std::string format;
};
// The format the extension of fileName's last part names (any case): "svg" or one of rasterFormats;
// a name without "." gets "." + chosenExtension. Nothing for an unknown or empty extension.
std::optional<PictureFormat> ChoosePictureFormat(const std::string& fileName, const std::string& chosenExtension,
                                                 const std::vector<std::string>& rasterFormats);

// The message for a fileName (UTF-8) that names no writable format: where, which extension, and
// what can be written (png, svg, jpg, jpeg first, then the other rasterFormats).
std::string UnknownFormatText(const std::string& fileName, const std::vector<std::string>& rasterFormats);

// svg with its outermost element's width and height set in plain pixels (added where missing);
// any other text comes back as it was.
std::string SvgWithPixelSize(const std::string& svg, int width, int height);

// The message for a failed save as fileName (UTF-8): where, why (the Hungarian for the short
// English cause where there is one) and that an existing file stayed as it was.
std::string SaveFailureText(const std::string& fileName, const std::string& cause);
