#pragma once
// Inside Grevan's graph loader: what its reading rules (GrafLoad.cpp) and
// its whole-triple readers share, and the one seam between them. The tests,
// the fuzz target and the benchmark load through LoadGraphWith, naming the
// reader, to hold each reader to the same rules.

#include "Graf.h"

#include <cstdint>

inline constexpr char CtrlZ = 26;
inline constexpr char CarriageReturn = 13;

// Blanks are the codes 0..32; code 26 never reaches this test, because the
// reader cuts the data at the first Ctrl-Z.
inline bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

inline bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Stores a triple whose vertices u and v are both below VertexLimit: both
// become present and w goes into [u][v] and [v][u] of both matrices. The
// caller counts it in EdgeCount.
inline void StoreCells(TGraph& graph, std::uint16_t u, std::uint16_t v, std::uint8_t w)
{
    graph.Present[u] = true;
    graph.Present[v] = true;
    graph.Weights[u][v] = w;
    graph.Weights[v][u] = w;
    graph.OrigWeights[u][v] = w;
    graph.OrigWeights[v][u] = w;
}

// Stores a triple a whole-triple reader has read (numbers of at most 7
// digits). False, storing nothing, for a triple whose numbers the details
// tell of: a vertex of 1000 or more (refused, or wrapped below 1000), a
// weight of 255 or more (no edge, or wrapped). The general reader reads
// that triple again, stores it by the same rules and tells of it. (No look
// at the record: overwrites are counted after the load, ConversionMarks.)
inline bool StoreReadTriple(TGraph& graph, const std::int32_t (&numbers)[3])
{
    if (static_cast<std::uint32_t>(numbers[0]) >= VertexLimit || static_cast<std::uint32_t>(numbers[1]) >= VertexLimit
        || static_cast<std::uint32_t>(numbers[2]) >= NoEdge)
        return false;
    const auto u = static_cast<std::uint16_t>(numbers[0]);
    const auto v = static_cast<std::uint16_t>(numbers[1]);
    StoreCells(graph, u, v, static_cast<std::uint8_t>(numbers[2]));
    return true;
}

// A whole-triple reader. A plain triple is what graph files are made of:
// three runs of 1..7 decimal digits, each after blanks, with a blank after
// the weight. A reader stores the plain triples that come next in
// cursor..end and returns how many (EdgeCount is the caller's); it stops,
// with `cursor` on the first byte it did not take, at a carriage return
// right after a weight (the end of the list), at a triple that is not plain
// or that StoreReadTriple leaves (for the general reader to read again), or
// at the end. It never reads past `end`.
using WholeTripleReader = std::uint32_t (*)(TGraph& graph, const char*& cursor, const char* end);

// Byte by byte.
std::uint32_t StorePlainTriplesScalar(TGraph& graph, const char*& cursor, const char* end);

// From bit masks of 16 bytes at a time; takes only plain triples that lie
// within 16 bytes. Without SSE2, the scalar reader.
std::uint32_t StorePlainTriplesSse2(TGraph& graph, const char*& cursor, const char* end);

// LoadGraph(graph, source, details) with `reader` taking the plain triples
// before the general reader reads the next triple its own way; with a null
// reader the general reader reads every triple. LoadGraph uses the SSE2
// reader.
// With `toFirstOverwrite` the load stops, raising code 0, at the first triple
// that sets a cell an earlier one set, with its place in the details.
void LoadGraphWith(TGraph& graph, const TGraphSource& source, TLoadDetails& details, WholeTripleReader reader,
                   bool toFirstOverwrite = false);

// Binds `file` to the file `name` and opens it for reading; true on success.
// A missing or unreadable file, a folder or anything but a regular file
// gives false, says why in `details` and leaves the file closed; nothing is
// raised.
bool OpenForReading(TTextFile& file, const char* name, TLoadDetails& details);
