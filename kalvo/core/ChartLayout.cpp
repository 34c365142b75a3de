/*
 * Turns the figures of a distribution chart into display decisions and Hungarian texts without
 * touching any window. ChartRecord is the one object that keeps state between calls; the axis,
 * colour, file and message functions work from their arguments alone. For a save,
 * ChoosePictureFormat first settles the name and format, and when it gives nothing,
 * UnknownFormatText explains the same name by the same last-dot rule. Both take the raster formats
 * from the caller and count svg as writable besides them.
 */
#include "ChartLayout.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <string_view>
#include <utility>

namespace {

std::string Lowered(std::string text)
{
    // Only ASCII letters change, whatever the locale, so the bytes of a UTF-8 multibyte character
    // pass through untouched.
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
    return slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
}

// The extensions that can be written, the usual four first.
std::vector<std::string> WritableExtensions(const std::vector<std::string>& rasterFormats)
{
    std::vector<std::string> extensions;
    for (const char* usual : {"png", "svg", "jpg", "jpeg"}) {
        // svg needs no entry in rasterFormats, matching ChoosePictureFormat, which accepts it
        // unconditionally.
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

bool ChartRecord::Record(std::uint8_t N, const TEloszlas& Distribution)
{
    // Every activation of the main window hands order 1 over again, and
    // recomputed orders come back unchanged.
    if (m_recorded.test(N) && m_orders[N] == Distribution)
        return false;
    // The recorded bit, not the contents, tells a stored order from an empty slot: an unrecorded
    // order holds zeros, which alone would equal an all-zero distribution. The bitset's test also
    // throws for N above 10 before the array is indexed.
    m_orders[N] = Distribution;
    m_recorded.set(N);
    return true;
}

int ChartRecord::Largest() const
{
    for (int N = 10; N >= 1; --N) {
        if (Has(N))
            return N;
    }
    return 0;
}

void ChartRecord::Clear()
{
    // The slots are zeroed along with the bits because Distribution promises zeros for an order
    // that is not recorded.
    m_orders = {};
    m_recorded.reset();
}

double LargestY(const std::vector<ChartPoint>& points)
{
    // Starting from 0 covers the empty list, and also means that points lying wholly below the
    // axis give 0.
    double largest = 0;
    for (const ChartPoint& point : points)
        largest = std::max(largest, point.y);
    return largest;
}

double TickStep(double span)
{
    // A span of 21 gives 21 steps of 1, too many, then 10.5 steps of 2, so 2 is taken; a span of
    // 45 gets 5.
    for (const double step : {1.0, 2.0, 5.0}) {
        if (span / step <= 12)
            return step;
    }
    return 10.0;
}

AxisScale YAxisScale(double largest)
{
    const double reach = largest * 1.05;
    // 0.2 is the fallback and is not tested against the limit of ten steps; that limit holds for
    // it while reach is at most 2, which relative frequencies never exceed. For largest = 0.3,
    // reach is 0.315: steps of 0.01 and 0.02 need 32 and 16, 0.05 needs 7, so the top is 0.35. A
    // largest of 0 gives a top of 0.
    double step = 0.2;
    for (const double candidate : {0.01, 0.02, 0.05, 0.1}) {
        if (std::ceil(reach / candidate) <= 10) {
            step = candidate;
            break;
        }
    }
    return {.top = std::ceil(reach / step) * step, .step = step};
}

bool StepBeforeRange(double from, double to, double step, double newFrom, double newTo, double newStep)
{
    // Each quotient is the label load of the intermediate state. Shrinking from 46 units with step
    // 5 to 1 unit with step 1 gives 46 against 0.2, so the range must go first; a tie takes the
    // step first.
    const double labelsStepFirst = (to - from) / newStep;
    const double labelsRangeFirst = (newTo - newFrom) / step;
    return labelsStepFirst <= labelsRangeFirst;
}

double StandardisedAxisEnd(double reach)
{
    // Doubling makes half units whole for ceil, and 0.2 is the doubled margin of 0.1. A reach of
    // 2.45 gives ceil(5.1) / 2 = 3; anything below 1 gives 1.5.
    return std::ceil(std::max(reach, 1.0) * 2 + 0.2) / 2;
}

namespace {

// matplotlib's viridis at t = 0, 0.1, ..., 1 (from dark purple to yellow);
// between two of them a colour is mixed linearly.
constexpr Rgb Viridis[] = {
    {68, 1, 84},    {72, 36, 117},  {65, 68, 135},  {53, 95, 141},  {42, 120, 142}, {33, 145, 140},
    {34, 168, 132}, {68, 191, 112}, {122, 209, 81}, {189, 223, 38}, {253, 231, 37},
};

Rgb ViridisAt(double t)
{
    const double place = std::clamp(t, 0.0, 1.0) * 10;
    // Capping at 9 keeps below + 1 inside the eleven colours; at t = 1 the last pair is then mixed
    // with part = 1, giving the final colour exactly. At t = 0.25, place is 2.5 and the third and
    // fourth colours are mixed half and half.
    const auto below = static_cast<std::size_t>(std::min(place, 9.0));
    const double part = place - static_cast<double>(below);
    const auto mix = [part](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * part));
    };
    const Rgb& a = Viridis[below];
    const Rgb& b = Viridis[below + 1];
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

} // namespace

Rgb OrderColour(int N, bool darkBackground)
{
    // From order 2 (lightest) to order 10 (darkest), over the part of the
    // map that stands out from the background.
    const double step = (N - 2) / 8.0;
    return darkBackground ? ViridisAt(1.0 - 0.4 * step) : ViridisAt(0.5 - 0.5 * step);
}

Rgb DensityColour(bool darkBackground)
{
    return darkBackground ? Rgb{0xFF, 0x8C, 0x8C} : Rgb{0xC0, 0x20, 0x20};
}

std::optional<std::size_t> FirstWithSeparator(const std::vector<std::string>& candidateSeparators,
                                              const std::string& separator)
{
    const auto match = std::find(candidateSeparators.begin(), candidateSeparators.end(), separator);
    if (match == candidateSeparators.end())
        return std::nullopt;
    return static_cast<std::size_t>(match - candidateSeparators.begin());
}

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
    // Only the last part is searched, so a dot in a folder name is not taken for an extension:
    // "a.b/kep" with png chosen becomes "a.b/kep.png".
    const std::string_view name = LastPart(fileName);
    const std::size_t dot = name.rfind('.');
    PictureFormat picture{.fileName = fileName, .format = ""};
    if (dot == std::string_view::npos) {
        picture.fileName += "." + chosenExtension;
        picture.format = Lowered(chosenExtension);
    } else {
        picture.format = Lowered(std::string(name.substr(dot + 1)));
    }
    const bool known = picture.format == "svg"
                       || std::find(rasterFormats.begin(), rasterFormats.end(), picture.format) != rasterFormats.end();
    // A name ending in a dot leaves an empty format, refused here even if rasterFormats held an
    // empty entry.
    if (picture.format.empty() || !known)
        return std::nullopt;
    return picture;
}

std::string UnknownFormatText(const std::string& fileName, const std::vector<std::string>& rasterFormats)
{
    const std::string_view name = LastPart(fileName);
    const std::size_t dot = name.rfind('.');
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
    // With no "<svg", start is npos and this search finds nothing either, so one test afterwards
    // covers both.
    const std::size_t end = svg.find('>', start);
    if (start == std::string::npos || end == std::string::npos)
        return svg;
    std::string tag = svg.substr(start, end - start);
    for (const auto& [attribute, value] : {std::pair{"width", width}, std::pair{"height", height}}) {
        // After white space of any kind: QSvgGenerator breaks the tag into lines.
        const std::regex spelled("(\\s)" + std::string(attribute) + "=\"[^\"]*\"");
        const std::string plain = std::string(attribute) + "=\"" + DecimalText(value) + "\"";
        // $1 puts back the white space that was matched. An absent attribute goes in right after
        // the four characters of "<svg", so a tag with only width="10mm" and a wanted size of 800
        // by 600 becomes <svg height="600" width="800".
        if (std::regex_search(tag, spelled))
            tag = std::regex_replace(tag, spelled, "$1" + plain, std::regex_constants::format_first_only);
        else
            tag.insert(4, " " + plain);
    }
    // The tag was cut before its ">", so the rest starts with that character.
    return svg.substr(0, start) + tag + svg.substr(end);
}

std::string ChartDescription(const std::string& title, const std::vector<DrawnSeries>& series)
{
    std::string description = title;
    for (const DrawnSeries& line : series)
        description += "\n" + line.name + ": " + DecimalText(static_cast<std::int64_t>(line.points)) + " pont";
    return description;
}

std::string SaveFailureText(const std::string& fileName, const std::string& cause)
{
    static constexpr std::pair<std::string_view, std::string_view> Hungarian[] = {
        {"Access denied", "nincs írási jog"},
        {"Disk Full", "megtelt a lemez"},
        {"Path not found", "nincs ilyen mappa"},
    };
    std::string why = cause;
    for (const auto& [english, hungarian] : Hungarian) {
        // The match is exact and case-sensitive; a cause not in the table is shown as it came.
        if (cause == english)
            why = std::string(hungarian) + " (" + cause + ")";
    }
    return "A grafikont nem sikerült menteni ide:\n" + fileName + "\n\nA hiba oka: " + why
           + ".\nHa volt már ilyen nevű fájl, az változatlan maradt.";
}
