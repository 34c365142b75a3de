/*
 * Settles the name and format a chart picture is saved under, words the Hungarian messages for a
 * save that fails, and rewrites the size in SVG text. It works on strings alone and opens no file.
 * ChoosePictureFormat and UnknownFormatText split the name by the same rule, so when the first
 * returns nothing, the second can tell the user why; a change to the rule has to be made in both.
 * The two save failure texts differ only in their subject and share one table of causes.
 */
#include "PictureFile.h"

#include "NumberText.h"

#include <algorithm>
#include <regex>
#include <string_view>
#include <utility>

namespace {

std::string Lowered(std::string text)
{
    // Only ASCII letters change, so the bytes of accented UTF-8 letters pass through untouched and
    // no locale has a say.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The part of fileName after its last "/" (Qt's separator on every platform).
std::string_view LastPart(std::string_view fileName)
{
    const std::size_t slash = fileName.rfind('/');
    // The result is a view into the caller's text and is valid only as long as that text. Cutting
    // the folders off first keeps a dot in "a.b/kep" from passing for an extension.
    return slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
}

// The extensions that can be written, the usual four first.
std::vector<std::string> WritableExtensions(const std::vector<std::string>& rasterFormats)
{
    std::vector<std::string> extensions;
    // Of these, svg needs no entry in rasterFormats, while the others are listed only when found
    // there: {"bmp", "jpg", "png"} gives png, svg, jpg, bmp.
    for (const char* usual : {"png", "svg", "jpg", "jpeg"}) {
        if (std::string(usual) == "svg"
            || std::find(rasterFormats.begin(), rasterFormats.end(), usual) != rasterFormats.end())
            extensions.emplace_back(usual);
    }
    for (const std::string& format : rasterFormats) {
        if (std::find(extensions.begin(), extensions.end(), format) == extensions.end())
            extensions.push_back(format);
    }
    return extensions;
}

} // namespace

std::string ChartFileName(bool allOrders, int N)
{
    return allOrders ? "Grafikon.png" : "Grafikon." + DecimalText(N) + ".png";
}

const std::vector<PictureFilter>& PictureFilters()
{
    static const std::vector<PictureFilter> filters = {
        {.text = "PNG-kép (*.png)", .extension = "png"},
        {.text = "SVG-rajz (*.svg)", .extension = "svg"},
        {.text = "JPEG-kép (*.jpg *.jpeg)", .extension = "jpg"},
    };
    return filters;
}

std::optional<PictureFormat> ChoosePictureFormat(const std::string& fileName, const std::string& chosenExtension,
                                                 const std::vector<std::string>& rasterFormats)
{
    const std::string_view name = LastPart(fileName);
    // The last dot decides, and an extension in the name outranks the chosen one: "kep.SVG" with
    // "png" chosen gives svg. "Grafikon.7" has the extension "7", so nothing is appended to it and
    // it is refused unless rasterFormats holds "7".
    const std::size_t dot = name.rfind('.');
    PictureFormat picture{.fileName = fileName, .format = ""};
    if (dot == std::string_view::npos) {
        picture.fileName += "." + chosenExtension;
        picture.format = Lowered(chosenExtension);
    } else {
        picture.format = Lowered(std::string(name.substr(dot + 1)));
    }
    // The comparison is exact and picture.format is in lower case by now, so an entry of
    // rasterFormats with capitals would never match.
    const bool known = picture.format == "svg"
                       || std::find(rasterFormats.begin(), rasterFormats.end(), picture.format) != rasterFormats.end();
    if (picture.format.empty() || !known)
        return std::nullopt;
    return picture;
}

std::string UnknownFormatText(const std::string& fileName, const std::vector<std::string>& rasterFormats)
{
    const std::string_view name = LastPart(fileName);
    const std::size_t dot = name.rfind('.');
    // A name ending in its dot, such as "kep.", counts as having no extension, in step with the
    // empty format refused above.
    const std::string why = dot == std::string_view::npos || dot + 1 == name.size()
                                ? "a név végén nincs kiterjesztés"
                                : "a program nem ismeri a(z) „" + std::string(name.substr(dot)) + "” kiterjesztést";
    std::string extensions;
    for (const std::string& extension : WritableExtensions(rasterFormats))
        extensions += (extensions.empty() ? "." : ", .") + extension;
    return "A grafikont nem sikerült menteni ide:\n" + fileName + "\n\nA hiba oka: " + why
           + ".\nA kép formátumát a név kiterjesztése választja; ezek írhatók: " + extensions
           + ".\nNem íródott ki semmi.";
}

std::string SvgWithPixelSize(const std::string& svg, int width, int height)
{
    const std::size_t start = svg.find("<svg");
    // Searching from the tag's start passes over the ">" of an XML declaration before it. If
    // "<svg" was not found, this search fails too, and the text goes back unchanged.
    const std::size_t end = svg.find('>', start);
    if (start == std::string::npos || end == std::string::npos)
        return svg;
    // The closing ">" stays out of tag and returns with the tail at the end.
    std::string tag = svg.substr(start, end - start);
    for (const auto& [attribute, value] : {std::pair{"width", width}, std::pair{"height", height}}) {
        // After white space of any kind: QSvgGenerator breaks the tag into lines.
        const std::regex spelled("(\\s)" + std::string(attribute) + "=\"[^\"]*\"");
        // The value is a bare number, so a size with a unit loses it: width="100mm" becomes
        // width="800" for 800. The white space required before the name keeps stroke-width from
        // matching, and $1 puts it back.
        const std::string plain = std::string(attribute) + "=\"" + DecimalText(value) + "\"";
        // A missing attribute goes in at 4, just behind the four characters of "<svg".
        if (std::regex_search(tag, spelled))
            tag = std::regex_replace(tag, spelled, "$1" + plain, std::regex_constants::format_first_only);
        else
            tag.insert(4, " " + plain);
    }
    return svg.substr(0, start) + tag + svg.substr(end);
}

namespace {

// what ("A grafikont", "A PDF-et") could not be saved at fileName, and why.
std::string FailureText(std::string_view what, const std::string& fileName, const std::string& cause)
{
    // Every cause the file routines give (FileReplace.h) and the picture's
    // own; the distribution files' error report keeps them in English.
    static constexpr std::pair<std::string_view, std::string_view> Hungarian[] = {
        {"Access denied", "hozzáférés megtagadva"},
        {"Disk Full", "megtelt a lemez"},
        {"Path not found", "nincs ilyen mappa"},
        {"File name too long", "túl hosszú a fájlnév"},
        {"Too many symbolic links", "túl sok szimbolikus link követi egymást"},
        {"Too many open files", "túl sok a megnyitott fájl"},
        {"I/O error", "bemeneti/kimeneti hiba"},
        {PictureEncodingFailed, "a képet nem sikerült kódolni"},
        {HandoutDrawingFailed, "a PDF oldalait nem sikerült megrajzolni"},
    };
    // A cause that equals no entry of the table is shown as it came.
    std::string why = cause;
    for (const auto& [english, hungarian] : Hungarian) {
        if (cause == english)
            why = hungarian;
    }
    // The closing sentence tells the user that an existing file of this name is unchanged, so the
    // text suits only a save that leaves the old file whole on failure.
    return std::string(what) + " nem sikerült menteni ide:\n" + fileName + "\n\nA hiba oka: " + why
           + ".\nHa volt már ilyen nevű fájl, az változatlan maradt.";
}

} // namespace

std::string SaveFailureText(const std::string& fileName, const std::string& cause)
{
    return FailureText("A grafikont", fileName, cause);
}

std::string HandoutSaveFailureText(const std::string& fileName, const std::string& cause)
{
    // The subject brings its own article and accusative ending, because FailureText adds no
    // grammar to it.
    return FailureText("A PDF-et", fileName, cause);
}
