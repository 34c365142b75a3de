#include "LiteralWalk.h"

#include <tuple>

namespace {

// Takes the step from v to c, erasing its edge both ways; returns c.
std::uint16_t TakeStep(TGraph& graph, TWalk& walk, std::uint16_t v, std::uint16_t c)
{
    ++walk.Steps;
    walk.Path[walk.Steps] = c;
    graph.Weights[v][c] = NoEdge;
    graph.Weights[c][v] = NoEdge;
    return c;
}

// The walk's total: the OrigWeights of its steps added up.
std::uint32_t PathWeight(const TGraph& graph, const TWalk& walk)
{
    std::uint32_t length = 0;
    for (std::size_t k = 0; k < walk.Steps; ++k)
        length += graph.OrigWeights[walk.Path[k]][walk.Path[k + 1]];
    return length;
}

} // namespace

TWalk LiteralGreedyWalk(TGraph& graph)
{
    TWalk walk{};
    // Each query runs with Failed cleared, so that its own failure shows;
    // Failed ends up true if it was before or if a query failed.
    const bool failedBefore = graph.Failed;
    bool failed = false;
    auto ask = [&](auto query) {
        graph.Failed = false;
        const auto result = query();
        failed = graph.Failed;
        return result;
    };

    std::uint16_t v = 0;
    while (walk.Steps + 1 < VertexLimit) {
        const auto step = static_cast<std::uint16_t>(walk.Steps + 1);
        auto stopHere = [&](WalkStop why, std::uint16_t candidate = 0) {
            std::tie(walk.Stop, walk.StopStep, walk.StopVertex, walk.StopCandidate) =
                std::tuple(why, step, v, candidate);
        };
        std::uint16_t best = 1;
        const std::uint16_t d = ask([&] { return Degree(graph, v); });
        if (failed) {
            stopHere(WalkStop::AbsentVertex);
            break;
        }
        // The weight of candidate k as a comparison asks it, NeighbourAt and
        // then EdgeWeight; false, with the walk stopped, when a query fails.
        auto weightOf = [&](std::uint16_t k, std::uint8_t& weight) {
            const std::uint16_t c = ask([&] { return NeighbourAt(graph, v, k); });
            if (failed) {
                stopHere(WalkStop::DeadEnd);
                return false;
            }
            weight = ask([&] { return EdgeWeight(graph, v, c); });
            if (failed)
                stopHere(WalkStop::AbsentCandidate, c);
            return !failed;
        };
        for (std::uint16_t j = 2; j <= d; ++j) {
            std::uint8_t wj = 0, wb = 0;
            if (!weightOf(j, wj) || !weightOf(best, wb))
                break;
            if (wj < wb)
                best = j;
        }
        if (failed)
            break;
        const std::uint16_t c = ask([&] { return NeighbourAt(graph, v, best); });
        if (failed) {
            stopHere(WalkStop::DeadEnd);
            break;
        }
        v = TakeStep(graph, walk, v, c);
    }
    graph.Failed = failedBefore || failed;
    WalkLength = PathWeight(graph, walk);
    return walk;
}
