#pragma once
// How the chart window saves a picture: PNG or SVG chosen by the file's
// extension, the SVG's size in plain pixels, and the message of a failed save.

#include <optional>
#include <string>

// The two kinds of picture the chart window writes.
enum class PictureKind { Png, Svg };

// A picture to write: the name to write it under (UTF-8) and its kind.
struct TPicture {
    std::string FileName;
    PictureKind Kind = PictureKind::Png;
};

// The extension is the text after the last "." of the name's last part, in
// any case: "png" or "svg". A name without one gets "." + chosenExtension
// (the chosen filter's, "png" or "svg") added. Nothing for another extension.
std::optional<TPicture> ChoosePicture(const std::string& fileName, const std::string& chosenExtension);

// svg (an SVG document's text) with its outermost element's width and height
// set to plain pixels, added where they are missing; other text comes back
// as it was.
std::string SvgInPixels(const std::string& svg, int width, int height);

// The box's text when a picture could not be saved as fileName (UTF-8): the
// name, the cause (the system's words) and that an existing file of that
// name is as it was.
std::string SaveFailureText(const std::string& fileName, const std::string& cause);

// The box's text for a name whose extension is neither png nor svg.
std::string UnknownPictureText(const std::string& fileName);
