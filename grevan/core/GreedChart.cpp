/*
 * Turns a finished greedy walk and the Prim steps of the same graph into the data of a chart, then
 * words its Hungarian titles. GreedChart gathers the weights of both, has Series add running
 * totals, and fits axes that both series share. A graph with few enough vertices also gets a
 * circle layout. The title functions read only the finished chart, so it must be built first.
 */
#include "GreedChart.h"

#include "GreedyLesson.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Total[k] is the sum of the first k + 1 weights: 3, 5, 2 give 3, 8, 10.
TStepSeries Series(const std::vector<std::uint8_t>& weights)
{
    TStepSeries series{weights, {}};
    series.Total.reserve(weights.size());
    std::uint64_t total = 0;
    for (const std::uint8_t w : weights)
        series.Total.push_back(total += w);
    return series;
}

std::uint64_t Last(const TStepSeries& series)
{
    return series.Total.empty() ? 0 : series.Total.back();
}

std::uint8_t Heaviest(const TStepSeries& series)
{
    return series.Weight.empty() ? 0 : *std::max_element(series.Weight.begin(), series.Weight.end());
}

TCircleLayout Circle(const TGraph& graph, const TWalk& walk, const std::vector<TPrimStep>& prim)
{
    TCircleLayout circle;
    // Going upwards leaves Vertices sorted, which the binary search in At relies on; Places is
    // filled in the same order, so one index serves both.
    for (std::uint16_t v = 0; v < VertexLimit; ++v) {
        if (graph.Present[v])
            circle.Vertices.push_back(v);
    }
    const double n = static_cast<double>(circle.Vertices.size());
    for (std::size_t k = 0; k < circle.Vertices.size(); ++k) {
        // Clockwise from the top, as a clock's face is read.
        const double angle = 2 * std::numbers::pi * static_cast<double>(k) / n;
        // Sine comes first and cosine second, so k = 0 lands at (0, 1); of four vertices the next
        // is at (1, 0).
        circle.Places.push_back({std::sin(angle), std::cos(angle)});
    }
    // The walk as far as it stands on the circle: a stuck walk can have
    // stepped onto a vertex no triple names.
    for (std::size_t i = 0; i <= walk.Steps && graph.Present[walk.Path[i]]; ++i)
        circle.Walk.push_back(walk.Path[i]);
    for (const TPrimStep& step : prim)
        circle.Tree.emplace_back(step.From, step.To);
    return circle;
}

std::string Number(std::uint64_t n)
{
    return std::to_string(n);
}

} // namespace

// The vertex must be on the circle. For another one the search lands on the next larger vertex and
// gives its place, or, past the last, `at` throws.
TCirclePoint TCircleLayout::At(std::uint16_t vertex) const
{
    const auto found = std::lower_bound(Vertices.begin(), Vertices.end(), vertex);
    return Places.at(static_cast<std::size_t>(found - Vertices.begin()));
}

// Takes the smallest step of the form 1, 2 or 5 times a power of ten that covers `largest` in at
// most ten steps. For 37, steps 1 and 2 reach only 10 and 20, so the step is 5 and the axis ends
// at 40.
TAxisScale AxisFor(std::uint64_t largest)
{
    std::uint64_t power = 1;
    for (;;) {
        for (const std::uint64_t factor : {1, 2, 5}) {
            const std::uint64_t step = factor * power;
            if (largest <= 10 * step) {
                // Rounds up to whole steps; the minimum of one keeps the axis from having no
                // length when `largest` is 0.
                const std::uint64_t ticks = std::max<std::uint64_t>(1, (largest + step - 1) / step);
                return {ticks * step, step};
            }
        }
        power *= 10;
    }
}

TGreedChart GreedChart(const TGraph& graph, const TWalk& walk)
{
    TGreedChart chart;
    std::vector<std::uint8_t> walked;
    walked.reserve(walk.Steps);
    // The weights come from OrigWeights because the walk erases its edges from Weights.
    for (std::size_t i = 0; i < walk.Steps; ++i)
        walked.push_back(graph.OrigWeights[walk.Path[i]][walk.Path[i + 1]]);
    chart.Walk = Series(walked);

    const std::vector<TPrimStep> prim = PrimSteps(graph);
    std::vector<std::uint8_t> added;
    added.reserve(prim.size());
    for (const TPrimStep& step : prim)
        added.push_back(step.Weight);
    chart.Prim = Series(added);

    chart.Present = static_cast<std::uint16_t>(std::count(graph.Present.begin(), graph.Present.end(), true));
    // A forest has one edge fewer than vertices in each tree, so 6 vertices and 4 edges make 2
    // trees; a vertex without edges counts as a tree.
    chart.Trees = static_cast<std::uint16_t>(chart.Present - prim.size());
    chart.Steps = AxisFor(std::max(chart.Walk.Weight.size(), chart.Prim.Weight.size()));
    // One more than the heaviest, so that no point sits half cut off on the top edge.
    chart.Weights = AxisFor(std::max(Heaviest(chart.Walk), Heaviest(chart.Prim)) + 1u);
    // Running totals never fall, so the last is the largest.
    chart.Totals = AxisFor(std::max(Last(chart.Walk), Last(chart.Prim)));
    // Above the limit Circle stays unset, which CircleTitle has to test for.
    if (chart.Present <= CircleLimit)
        chart.Circle = Circle(graph, walk, prim);
    return chart;
}

std::string StepsTitle(const TGreedChart& chart)
{
    const std::string tree = chart.Trees > 1 ? "a feszítőerdő hossza " : "a fa hossza ";
    return "Mohó bejárás: " + Number(chart.Walk.Weight.size()) + " lépés, hossza " + Number(Last(chart.Walk))
           + "; Prim-algoritmus: " + Number(chart.Prim.Weight.size()) + " él, " + tree + Number(Last(chart.Prim));
}

std::string CircleTitle(const TGreedChart& chart)
{
    // The circle's walk is empty when vertex 0 is absent, and subtracting 1 from its size would
    // then wrap. The count can be below that in StepsTitle, as the circle's walk ends before an
    // absent vertex.
    const std::size_t walkEdges = chart.Circle && !chart.Circle->Walk.empty() ? chart.Circle->Walk.size() - 1 : 0;
    const std::size_t treeEdges = chart.Circle ? chart.Circle->Tree.size() : 0;
    const std::string tree = chart.Trees > 1 ? " éle és a feszítőerdő " : " éle és a feszítőfa ";
    return "A gráf " + Number(chart.Present) + " csúcsa körön: a bejárás " + Number(walkEdges) + tree
           + Number(treeEdges) + " éle";
}

std::string ChartDescription(const std::string& title, const std::vector<TDrawnSeries>& series)
{
    std::string text = title;
    for (const TDrawnSeries& drawn : series)
        text += "\n" + drawn.Name + ": " + Number(drawn.Count) + (drawn.Edges ? " él" : " pont");
    return text;
}
