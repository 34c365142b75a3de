/*
 * Settles the name and format a picture is saved under, sets the pixel size of an SVG's first svg
 * element, and words the Hungarian messages for a failed save or an unsupported extension. The
 * functions share no state: each returns a new value built from its arguments.
 */
#include "ChartPicture.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace {

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for most negative values,
    // which bytes of accented letters can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// The extension is the text after the last "." of the name's last part
// (after its last "/" or "\").
std::optional<TPicture> ChoosePicture(const std::string& fileName, const std::string& chosenExtension)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.rfind('.');
    std::string name = fileName;
    std::string extension;
    // A dot in a folder name does not count: in "a.b/chart" the dot is at 1 and the name starts at
    // 4, so the chosen extension is appended.
    if (dot == std::string::npos || dot < nameStart) {
        extension = Lower(chosenExtension);
        name += "." + extension;
    } else {
        extension = Lower(fileName.substr(dot + 1));
    }
    if (extension == "png")
        return TPicture{name, PictureKind::Png};
    if (extension == "svg")
        return TPicture{name, PictureKind::Svg};
    // A name ending in a dot, such as "chart.", also comes here, its extension being empty.
    return std::nullopt;
}

// The width and height are added where the element has none.
std::string SvgInPixels(const std::string& svg, int width, int height)
{
    const std::size_t start = svg.find("<svg");
    if (start == std::string::npos)
        return svg;
    const std::size_t end = svg.find('>', start);
    if (end == std::string::npos)
        return svg;
    std::string element = svg.substr(start, end - start);
    // Only whole attributes: "stroke-width" is not "width".
    static const std::regex widthAttribute(R"(\swidth\s*=\s*"[^"]*")");
    static const std::regex heightAttribute(R"(\sheight\s*=\s*"[^"]*")");
    element = std::regex_replace(element, widthAttribute, "");
    element = std::regex_replace(element, heightAttribute, "");
    element += " width=\"" + std::to_string(width) + "px\" height=\"" + std::to_string(height) + "px\"";
    // The tail starts at the ">" itself, which element leaves out.
    return svg.substr(0, start) + element + svg.substr(end);
}

std::string SaveFailureText(const std::string& fileName, const std::string& cause)
{
    return "A kép nem menthető ide: " + fileName + "\nOka: " + cause
           + "\nAz ilyen nevű fájl, ha volt, változatlan maradt.";
}

std::string UnknownPictureText(const std::string& fileName)
{
    return "A kép nem menthető ide: " + fileName
           + "\nA fájl kiterjesztése .png vagy .svg lehet (kiterjesztés nélkül a választott típusé).";
}
