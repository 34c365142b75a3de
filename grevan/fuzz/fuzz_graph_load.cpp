// Feeds any bytes to the graph loader as the content of "gm1000.08", through
// each of its readers in turn (the general reader alone, then each
// whole-triple reader before it), and holds what it leaves against the
// tests' reference reading of the rules (GraphReference): the same outcome
// (success, or the same error and message), the same number of stored
// triples, the same presence flags and the same cells in both matrices, the
// same details (how the list ended and on which line, where an error lies
// and what it is, the end triple, row 0's cells no triple set), and the
// text closed with no pointer left into the bytes; the details' lines are
// written out. Then,
// whether the load succeeded or stopped with an error, walks what was
// stored with the fast walk and, where it is cheap enough, with the
// query-by-query walk, which must agree in every step, in why and where
// they stopped, in the total and in what they erased.
#include "DetailsText.h"
#include "Graf.h"
#include "GrafTriples.h"
#include "GraphReference.h"
#include "LiteralWalk.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The record the fuzzer loads into, and what the reference reading
// expects; about 2 and 1 MB, so neither lives on the stack.
TGraph graph;
GraphReading expected;

// The query-by-query walk reads about 4000 cells per candidate and step;
// it runs only when the steps' degrees add up to at most this (with the
// first step, from vertex 0 with its 999 candidates, which is not counted:
// about 40 million cell reads, a fifth of a second in the sanitizer
// build), so that dense inputs do not stall the fuzzer.
constexpr std::uint32_t LiteralWalkBudget = 8000;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Back to the state after the load: the walk's path edges return from
// OrigWeights (each must have been erased, in both directions), after which
// Weights must equal OrigWeights again, so the walk erased nothing else.
void UndoWalk(const TWalk& walk)
{
    Check(walk.Path[0] == 0 && walk.Steps <= VertexLimit - 1);
    Check((walk.Stop == WalkStop::None) == (walk.Steps == VertexLimit - 1));
    for (std::size_t k = 0; k < walk.Steps; ++k) {
        const std::uint16_t from = walk.Path[k];
        const std::uint16_t to = walk.Path[k + 1];
        Check(to != 0 && graph.OrigWeights[from][to] != NoEdge);
        Check(graph.Weights[from][to] == NoEdge && graph.Weights[to][from] == NoEdge);
        graph.Weights[from][to] = graph.Weights[to][from] = graph.OrigWeights[from][to];
    }
    Check(graph.Weights == graph.OrigWeights);
    Check(graph.Failed == (walk.Stop != WalkStop::None));
    graph.Failed = false;
}

// The sum over the walk's steps after the first of the degree the current
// vertex has then: what the query-by-query walk's cost grows with.
std::uint32_t LiteralWalkCost(const TWalk& walk, const GraphReading& reading)
{
    std::array<std::uint16_t, VertexLimit> degree = reading.degree;
    std::uint32_t cost = 0;
    for (std::size_t k = 0; k < walk.Steps; ++k) {
        const std::uint16_t from = walk.Path[k];
        const std::uint16_t to = walk.Path[k + 1];
        if (k > 0)
            cost += degree[from];
        --degree[from];
        if (to != from && from != 0)
            --degree[to];
    }
    return cost;
}

bool SameWalk(const TWalk& a, const TWalk& b)
{
    return a.Steps == b.Steps && a.Stop == b.Stop && a.StopStep == b.StopStep && a.StopVertex == b.StopVertex
           && a.StopCandidate == b.StopCandidate
           && std::equal(a.Path.begin(), a.Path.begin() + a.Steps + 1, b.Path.begin());
}

// The sum of the loaded weights along the walk's path.
std::uint32_t PathWeight(const TWalk& walk)
{
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < walk.Steps; ++k)
        sum += graph.OrigWeights[walk.Path[k]][walk.Path[k + 1]];
    return sum;
}

void CheckWalks(const GraphReading& reading)
{
    const TWalk fast = GreedyWalk(graph);
    const std::uint32_t fastLength = WalkLength;
    Check(fastLength == PathWeight(fast));
    UndoWalk(fast);
    if (LiteralWalkCost(fast, reading) > LiteralWalkBudget)
        return;
    const TWalk slow = LiteralGreedyWalk(graph);
    Check(WalkLength == fastLength);
    Check(SameWalk(fast, slow));
    UndoWalk(slow);
}

// Makes the record as a fresh program's: what the previous run left in row
// and column 0, the counters and the text go back to zero. The loader
// itself resets the rest, and the comparison with the reference reading would
// catch a cell it missed.
void ResetRecord()
{
    graph.VertexCount = 0;
    graph.EdgeCount = 0;
    graph.Failed = false;
    graph.Opened = false;
    graph.Source = TTextFile{};
    for (TWeightMatrix* matrix : {&graph.Weights, &graph.OrigWeights}) {
        (*matrix)[0].fill(0);
        for (std::size_t r = 1; r < VertexLimit; ++r)
            (*matrix)[r][0] = 0;
    }
    graph.Present.fill(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadByTheRules(bytes, expected);

    for (const WholeTripleReader reader :
         {WholeTripleReader{nullptr}, &StorePlainTriplesScalar, &StorePlainTriplesSse2}) {
        ResetRecord();
        int error = 0;
        std::string message;
        TLoadDetails details;
        try {
            LoadGraphWith(graph, GraphBytes(bytes), details, reader);
        } catch (const GraphError& e) {
            error = e.Code();
            message = e.what();
        }
        // Anything else leaving the loader reaches libFuzzer, which reports
        // it as a crash.
        Check(error == expected.error && message == expected.message);
        // The expected matrix is symmetric, so this checks symmetry as well.
        Check(graph.Weights == expected.weights);
        Check(error != 0 || (graph.Weights[0][0] == NoEdge && graph.OrigWeights[0][0] == NoEdge));
        Check(graph.OrigWeights == graph.Weights);
        Check(graph.EdgeCount == expected.stored);
        Check(graph.Present == expected.present);
        Check(graph.VertexCount == VertexLimit && graph.Opened && !graph.Failed);
        // Closed either way, nothing kept that points into the caller's bytes.
        Check(!graph.Source.Open && graph.Source.Handle == nullptr);
        Check(graph.Source.Start == nullptr && graph.Source.Next == nullptr && graph.Source.End == nullptr);
        Check(DetailsDifference(details, expected).empty());
        Check(!LoadDetailLines(details).empty());
    }

    CheckWalks(expected);
    return 0;
}
