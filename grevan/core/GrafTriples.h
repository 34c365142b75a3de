#pragma once
// Inside Grevan's loader: what its rules (GrafLoad.cpp) and its whole-triple
// readers share, and the seam between them that tests name a reader through.

#include "Graf.h"

#include <cstdint>

inline constexpr char CtrlZ = 26;
inline constexpr char CarriageReturn = 13;

// Codes 0..32 (26 never reaches it: the reader cuts the data there).
inline bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

inline bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Stores u, v (both below VertexLimit) present and w in both matrices both
// ways; the caller counts EdgeCount.
inline void StoreCells(TGraph& graph, std::uint16_t u, std::uint16_t v, std::uint8_t w)
{
    graph.Present[u] = true;
    graph.Present[v] = true;
    graph.Weights[u][v] = w;
    graph.Weights[v][u] = w;
    graph.OrigWeights[u][v] = w;
    graph.OrigWeights[v][u] = w;
}

// Stores a whole-triple reader's triple; false, storing nothing, for one the
// details tell of (a vertex of 1000 or more, a weight of 255 or more), which
// the general reader reads again (overwrites are counted after the load).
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

// Stores the plain triples (three runs of 1..7 digits after blanks, a blank
// after the weight) next in cursor..end, returns how many, and leaves cursor
// on the first byte not taken (where it stops: GrafTripleScalar.cpp).
using WholeTripleReader = std::uint32_t (*)(TGraph& graph, const char*& cursor, const char* end);

// Byte by byte.
std::uint32_t StorePlainTriplesScalar(TGraph& graph, const char*& cursor, const char* end);

// 16 bytes at a time, plain triples within 16 bytes only; without SSE2 the
// scalar reader.
std::uint32_t StorePlainTriplesSse2(TGraph& graph, const char*& cursor, const char* end);

// LoadGraph with `reader` taking the plain triples (a null reader: the
// general reader reads all); LoadGraph uses the SSE2 reader.
// With toFirstOverwrite it stops, raising code 0, at the first triple that
// sets a cell an earlier one set, its place in the details.
void LoadGraphWith(TGraph& graph, const TGraphSource& source, TLoadDetails& details, WholeTripleReader reader,
                   bool toFirstOverwrite = false);

// Opens the regular file `name` into file; false, why in details and the
// file closed, for anything else. Never raises.
bool OpenForReading(TTextFile& file, const char* name, TLoadDetails& details);
