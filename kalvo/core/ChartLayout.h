#pragma once
// How Kalvo's chart window lays out the figures of DistributionChart: the
// orders recorded for it, the axes' ranges and ticks, the colours and widths
// of the lines, the locale its numbers are written in, the name a picture
// is offered under, the format a picture is written in, the messages of a
// picture that could not be saved, and the text a screen reader reads for a
// chart. Plain C++, no Qt; the chart window turns these into its series,
// axes and message boxes.

#include "DistributionChart.h"
#include "InversionEngine.h"
#include "TextContrast.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The distributions handed over for the chart: the latest one of each order.
class ChartRecord {
public:
    // Keeps Distribution as order N's (1..10) from now on. Returns false, and
    // changes nothing, when order N holds that same distribution already.
    bool Record(std::uint8_t N, const TEloszlas& Distribution);
    // Whether order N (1..10) is recorded, and its distribution (all zero
    // when it is not).
    bool Has(int N) const { return m_recorded.test(static_cast<std::size_t>(N)); }
    const TEloszlas& Distribution(int N) const { return m_orders[static_cast<std::size_t>(N)]; }
    // The largest order recorded; 0 before any.
    int Largest() const;
    // How many orders are recorded.
    int Count() const { return static_cast<int>(m_recorded.count()); }
    // Forgets every order.
    void Clear();

private:
    std::array<TEloszlas, 11> m_orders{};
    std::bitset<11> m_recorded;
};

// The largest y of points; 0 when there are none.
double LargestY(const std::vector<ChartPoint>& points);

// The step between the ticks of an axis `span` units long: the finest of 1,
// 2, 5 and 10 that needs at most twelve steps (10 for longer axes).
double TickStep(double span);

// An axis from 0 to a little above its largest value.
struct AxisScale {
    double top = 0;
    double step = 0;
};
// The step is the finest of 0.01, 0.02, 0.05, 0.1 and 0.2 that reaches 5 %
// above largest in at most ten steps (labels that do not fit their height
// are cut to "..."); the top is that reach rounded up to a whole step.
AxisScale YAxisScale(double largest);

// Each change of an axis's range or of its tick step lays its labels out at
// once. True when the axis, going from ticks every `step` over its range
// [from, to] to ticks every newStep over [newFrom, newTo], passes through
// fewer labels by taking its new step first (going from order 1 to 10 the
// other way would lay out 46 labels first).
bool StepBeforeRange(double from, double to, double step, double newFrom, double newTo, double newStep);

// The standardised view's x axis runs from -end to end: the half unit at or
// above reach + 0.1, where reach (at least 1) is how far its farthest point
// lies from 0.
double StandardisedAxisEnd(double reach);

// The colour of order N's line (N = 2..10) in the view of all orders: a
// progression along a perceptually uniform sequential map (matplotlib's
// viridis), light for the small orders and dark for the large ones, so that
// the convergence reads as a sequence. Each palette takes the part of the
// map whose every colour keeps at least 3:1 (WCAG's contrast for graphics)
// against a plot background of its kind: on a light one the darker part,
// from teal to purple; on a dark one the lighter part, from yellow to teal.
Rgb OrderColour(int N, bool darkBackground);

// The colour of the normal densities (the curve over one order's bars and
// the standard normal density over all orders): a red, dark on a light
// background and light on a dark one, far from every colour of the orders'
// map, at least 4.5:1 against a plot background of its kind.
Rgb DensityColour(bool darkBackground);

// The lines' widths in pixels: every order's, and the thicker standard
// normal density's.
inline constexpr double OrderLineWidth = 1.5;
inline constexpr double DensityLineWidth = 3.0;

// The chart's numbers come in the user's own locale when it writes them with
// the separator read at start-up, otherwise in C's, otherwise in the first
// other locale that does; candidateSeparators holds those locales'
// separators in that order. Gives the index of the first candidate whose
// separator is `separator`, nothing when none is.
std::optional<std::size_t> FirstWithSeparator(const std::vector<std::string>& candidateSeparators,
                                              const std::string& separator);

// The name the save dialog offers: "Grafikon.png" for the view of all
// orders, "Grafikon.N.png" for the view of order N.
std::string ChartFileName(bool allOrders, int N);

// A choice of the save dialog: its text and the extension a name typed
// without one gets under it.
struct PictureFilter {
    std::string text;
    std::string extension;
};
// PNG, SVG and JPEG, in that order.
const std::vector<PictureFilter>& PictureFilters();

// How a picture is written: "svg", or the raster format of that name (lower
// case, as Qt's image writer names it: "png", "jpg", "bmp", ...).
struct PictureFormat {
    std::string fileName; // UTF-8, the name to write
    std::string format;
};
// The picture's extension is the text after the last "." of fileName's last
// part. A name without a "." gets "." + chosenExtension (the chosen filter's)
// added and that extension's format. Otherwise the extension names the format
// in any case: "svg", or one of rasterFormats (the formats the image writer
// can write, lower case). Nothing when it names none of them, also when the
// name ends in ".".
std::optional<PictureFormat> ChoosePictureFormat(const std::string& fileName, const std::string& chosenExtension,
                                                 const std::vector<std::string>& rasterFormats);

// The message shown when fileName (UTF-8) names no format the program can
// write: where, which extension it has, and the extensions that can be
// written: png, svg, jpg and jpeg first, then the other rasterFormats in
// their order.
std::string UnknownFormatText(const std::string& fileName, const std::vector<std::string>& rasterFormats);

// svg (the text of an SVG document) with its outermost element's width and
// height set to width and height plain pixels, whatever units they had; the
// attributes are added where it has none. Any other text comes back as it was.
std::string SvgWithPixelSize(const std::string& svg, int width, int height);

// What a screen reader reads for a chart: its title, then one line per
// series drawn, its name and its number of points ("Relatív gyakoriság: 46
// pont").
struct DrawnSeries {
    std::string name;
    std::size_t points = 0;
};
std::string ChartDescription(const std::string& title, const std::vector<DrawnSeries>& series);

// The message shown when the picture could not be saved as fileName (UTF-8):
// where, why (the short English cause of FileWriteError, after its Hungarian
// text where it has one: "nincs írási jog (Access denied)") and that an
// existing file of that name is as it was.
std::string SaveFailureText(const std::string& fileName, const std::string& cause);
