#pragma once
// The figures of the picture of greed: the weight of every step of the walk
// and of every edge Prim's rule adds, their running totals and the axes; for
// a small graph its vertices on a circle with the walk and the tree.

#include "Graf.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The largest number of present vertices the circle view draws.
inline constexpr std::size_t CircleLimit = 30;

// One rule's steps: Weight[i - 1] is the weight of step i, Total[i - 1] the
// weights of steps 1..i added up.
struct TStepSeries {
    std::vector<std::uint8_t> Weight;
    std::vector<std::uint64_t> Total;
};

// An axis from 0 to Top with a tick every Step; Top is a multiple of Step.
struct TAxisScale {
    std::uint64_t Top = 1;
    std::uint64_t Step = 1;
    bool operator==(const TAxisScale&) const = default;
};

// A point of the circle view, on the circle of radius 1 about 0.
struct TCirclePoint {
    double X = 0;
    double Y = 0;
};

// The circle view: the present vertices, ascending, the first at the top and
// the others clockwise; the walk's path and the tree's edges as vertices.
struct TCircleLayout {
    std::vector<std::uint16_t> Vertices;
    std::vector<TCirclePoint> Places; // [k]: where Vertices[k] stands
    std::vector<std::uint16_t> Walk;  // the walk's vertices in step order (its steps + 1; none without a start)
    std::vector<std::pair<std::uint16_t, std::uint16_t>> Tree; // Prim's edges, in the order it adds them
    TCirclePoint At(std::uint16_t vertex) const;               // the place of a present vertex
};

// Everything the chart window draws.
struct TGreedChart {
    TStepSeries Walk;
    TStepSeries Prim;
    TAxisScale Steps;   // the step numbers
    TAxisScale Weights; // one step's weight
    TAxisScale Totals;  // the running totals
    std::uint16_t Present = 0;
    std::uint16_t Trees = 0;             // the pieces Prim's rule spans, one tree each
    std::optional<TCircleLayout> Circle; // for at most CircleLimit present vertices
};

// The figures of `walk` on `graph` (as loaded: OrigWeights, so after GreedyWalk
// too): the walk's steps with their loaded weights, PrimSteps' edges.
TGreedChart GreedChart(const TGraph& graph, const TWalk& walk);

// An axis of about ten ticks from 0 up to at least `largest`: steps of 1, 2
// or 5 times a power of ten.
TAxisScale AxisFor(std::uint64_t largest);

// The titles of the two views, in Hungarian (UTF-8).
std::string StepsTitle(const TGreedChart& chart);
std::string CircleTitle(const TGreedChart& chart);

// What a screen reader reads for a view: its title, then one line per series
// drawn, its name and how many points or edges it has ("Csúcsok: 4 pont").
struct TDrawnSeries {
    std::string Name;
    std::size_t Count = 0;
    bool Edges = false; // counted as edges ("él"), not points ("pont")
};
std::string ChartDescription(const std::string& title, const std::vector<TDrawnSeries>& series);
