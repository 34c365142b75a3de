// Feeds any bytes to the graph loader as the content of "gm1000.08" and
// holds what it leaves against a plain reading of the reading rules: the
// same outcome (success, or the same error and message), the same number of
// stored triples, the same presence flags and the same cells in both
// matrices, and the text closed with no pointer left into the bytes. Then,
// whether the load succeeded or stopped with an error, walks what was
// stored with the fast walk and, where it is cheap enough, with the
// query-by-query walk, which must agree in every step, in why and where
// they stopped, in the total and in what they erased.
#include "Graf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The record the fuzzer loads into, and the matrix the plain reading
// expects; about 2 and 1 MB, so neither lives on the stack.
TGraph graph;
TWeightMatrix expected;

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

// What the plain reading gives: the error (0 for none) with its message,
// the number of stored triples, the presence flags, each row's number of
// edges in columns 1..999, and the cells in `expected`.
struct Reading {
    int error = 0;
    std::string message;
    std::uint32_t stored = 0;
    std::array<bool, VertexLimit> present{};
    std::array<std::uint16_t, VertexLimit> degree{};
};

bool Blank(unsigned char c)
{
    return c <= 32;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A whole token as a signed 32-bit number; false when it is not one.
bool TokenValue(std::string_view token, std::int32_t& value)
{
    if (token.size() > 32)
        return false;
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    int base = 10;
    if (token.substr(i, 1) == "$" || token.substr(i, 1) == "x" || token.substr(i, 1) == "X") {
        base = 16;
        i += 1;
    } else if (token.substr(i, 2) == "0x" || token.substr(i, 2) == "0X") {
        base = 16;
        i += 2;
    }
    if (i == token.size())
        return false;
    // The magnitude, saturated far above 32 bits.
    std::uint64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        const int digit = base == 16 ? HexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return false;
        magnitude = std::min<std::uint64_t>(magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit),
                                            std::uint64_t{1} << 40);
    }
    if (base == 10) {
        const auto signedValue = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        if (signedValue < INT32_MIN || signedValue > INT32_MAX)
            return false;
        value = static_cast<std::int32_t>(signedValue);
        return true;
    }
    if (magnitude > 0xFFFFFFFFu)
        return false;
    const auto bits = static_cast<std::uint32_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return true;
}

// Sets one cell of `expected`, keeping the row's count of edges in columns 1..999.
void SetExpected(Reading& reading, std::uint16_t row, std::uint16_t column, std::uint8_t weight)
{
    if (column != 0)
        reading.degree[row] = static_cast<std::uint16_t>(reading.degree[row] - (expected[row][column] != NoEdge) + (weight != NoEdge));
    expected[row][column] = weight;
}

// The reading rules, one byte at a time, over the whole text.
Reading ReadPlainly(std::string_view text)
{
    Reading reading;
    // A fresh record: row and column 0 zero, the rest "no edge" (whole-row
    // fills, so that the fuzzer's per-comparison hooks stay out of the way).
    expected[0].fill(0);
    for (std::size_t r = 1; r < VertexLimit; ++r) {
        expected[r].fill(NoEdge);
        expected[r][0] = 0;
    }
    reading.degree[0] = VertexLimit - 1;
    const std::size_t end = std::min(text.find('\x1a'), text.size());
    std::size_t pos = 0;
    bool invalid = false;
    auto number = [&]() -> std::int32_t {
        while (pos < end && Blank(static_cast<unsigned char>(text[pos])))
            ++pos;
        const std::size_t start = pos;
        while (pos < end && !Blank(static_cast<unsigned char>(text[pos])))
            ++pos;
        std::int32_t value = 0;
        if (start != pos && !TokenValue(text.substr(start, pos - start), value)) {
            invalid = true;
            value = 0;
        }
        return value;
    };
    while (pos < end && text[pos] != '\r') {
        const std::int32_t u = number();
        const std::int32_t v = number();
        const std::int32_t w = number();
        if (invalid) {
            reading.error = BadNumberErrorCode;
            reading.message = "Invalid numeric input";
            return reading;
        }
        for (const std::int32_t vertex : {u, v}) {
            if (static_cast<std::uint16_t>(vertex) >= VertexLimit) {
                reading.error = VertexRangeErrorCode;
                reading.message = "Vertex number out of range: " + std::to_string(vertex);
                return reading;
            }
        }
        const auto a = static_cast<std::uint16_t>(u);
        const auto b = static_cast<std::uint16_t>(v);
        reading.present[a] = reading.present[b] = true;
        SetExpected(reading, a, b, static_cast<std::uint8_t>(w));
        SetExpected(reading, b, a, static_cast<std::uint8_t>(w));
        ++reading.stored;
    }
    SetExpected(reading, 0, 0, NoEdge);
    return reading;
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
std::uint32_t LiteralWalkCost(const TWalk& walk, const Reading& reading)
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
        && a.StopCandidate == b.StopCandidate && a.Length == b.Length
        && std::equal(a.Path.begin(), a.Path.begin() + a.Steps + 1, b.Path.begin());
}

void CheckWalks(const Reading& reading)
{
    const TWalk fast = GreedyWalk(graph);
    Check(WalkLength == fast.Length);
    UndoWalk(fast);
    if (LiteralWalkCost(fast, reading) > LiteralWalkBudget)
        return;
    const TWalk slow = LiteralGreedyWalk(graph);
    Check(WalkLength == slow.Length);
    Check(SameWalk(fast, slow));
    UndoWalk(slow);
}

// Makes the record as a fresh program's: what the previous run left in row
// and column 0, the counters and the text go back to zero. The loader
// itself resets the rest, and the comparison with the plain reading would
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
    const Reading plain = ReadPlainly(bytes);

    ResetRecord();
    int error = 0;
    std::string message;
    try {
        LoadGraphFromBytes(graph, bytes);
    } catch (const GraphError& e) {
        error = e.Code();
        message = e.what();
    }
    // Anything else leaving the loader reaches libFuzzer, which reports it
    // as a crash.
    Check(error == plain.error && message == plain.message);
    // The expected matrix is symmetric, so this checks symmetry as well.
    Check(graph.Weights == expected);
    Check(error != 0 || (graph.Weights[0][0] == NoEdge && graph.OrigWeights[0][0] == NoEdge));
    Check(graph.OrigWeights == graph.Weights);
    Check(graph.EdgeCount == plain.stored);
    Check(graph.Present == plain.present);
    Check(graph.VertexCount == VertexLimit && graph.Opened && !graph.Failed);
    // Closed either way, nothing kept that points into the caller's bytes.
    Check(!graph.Source.Open && graph.Source.Handle == nullptr);
    Check(graph.Source.Next == nullptr && graph.Source.End == nullptr);

    CheckWalks(plain);
    return 0;
}
