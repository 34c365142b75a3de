#pragma once

#include <optional>
#include <string>

// The two kinds of picture the chart window writes.
enum class PictureKind { Png, Svg };

// A picture to write: the name to write it under (UTF-8) and its kind.
struct TPicture {
    std::string FileName;
    PictureKind Kind = PictureKind::Png;
};

// The picture fileName names by its extension, "png" or "svg" in any case; a name with none gets "." + chosenExtension
// (the chosen filter's) added; nothing for another extension.
std::optional<TPicture> ChoosePicture(const std::string& fileName, const std::string& chosenExtension);

// svg (an SVG document's text) with its outermost element's width and height set to plain pixels; other text as it was.
std::string SvgInPixels(const std::string& svg, int width, int height);

// The box's text for a picture not saved as fileName (UTF-8): the name, the cause (the system's words), old file kept.
std::string SaveFailureText(const std::string& fileName, const std::string& cause);

// The box's text for a name whose extension is neither png nor svg.
std::string UnknownPictureText(const std::string& fileName);
