#pragma once
// What a load gathers for its box's details beside the reading rules: the
// one byte offset whose line and column a field gets at the end of the load,
// the cells of row 0 no triple set, and what the record holds afterwards.

#include "Graf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Longest number token the reader accepts.
constexpr std::size_t MaxTokenLength = 32;

// The offset marked for a field, with the bytes the load found there (the
// text read again must still hold them there); at most one mark in a load.
struct TPlaceMark {
    TTextPlace* place = nullptr; // none marked
    std::uint64_t offset = 0;
    std::array<char, MaxTokenLength> found{};
    std::size_t foundLength = 0;

    void Mark(TTextPlace& where, std::uint64_t at, std::string_view bytes = {})
    {
        place = &where;
        offset = at;
        foundLength = std::min(bytes.size(), found.size());
        std::copy_n(bytes.begin(), foundLength, found.begin());
    }
};

// Gives the marked field its line and column where the text still holds the
// marked bytes there, else leaves it unknown; the reading must be done.
void FindPlace(TTextFile& file, const TPlaceMark& mark);

// Marks row 0 before the reading, so that Restore tells which of its cells
// no triple set, puts them back and counts them into the details.
class RowZeroMarks {
public:
    explicit RowZeroMarks(TGraph& graph);
    void Restore(TLoadDetails& details);

private:
    TGraph& m_graph;
    const std::array<std::uint8_t, VertexLimit> m_weights;
    const std::array<std::uint8_t, VertexLimit> m_origWeights;
};

// One triple as the general reader read it, before it is stored.
struct TReadTriple {
    std::int32_t Read[3] = {}; // the numbers as read
    std::uint64_t At = 0;      // the offset of the first number, and its first byte
    char First = 0;
    bool CutShort = false; // the end of data came after its first number
    bool EndTriple = false;
};

// The conversions the general reader makes, told in the details: counted
// as it stores each triple, with the offset of each kind's first. While the
// load runs, a cell a triple set to NoEdge holds a mark instead (in both
// matrices), so that no cell set in this load reads NoEdge and a later
// triple there is known to overwrite it, by either reader.
class ConversionMarks {
public:
    explicit ConversionMarks(TLoadDetails& details) : m_details(details) {}
    // Counts what storing `triple` in cell u, v converts; call before it is stored.
    void Note(const TGraph& graph, const TReadTriple& triple, std::uint16_t u, std::uint16_t v);
    // Marks the cell, after it is stored, when it was set to NoEdge.
    void Stored(TGraph& graph, std::uint16_t u, std::uint16_t v);
    // The marked cells back to NoEdge; before RowZeroMarks::Restore.
    void Restore(TGraph& graph);
    // The first places of each kind (FindPlace); the reading must be done.
    void FindPlaces(TTextFile& file);

private:
    TLoadDetails& m_details;
    std::array<TPlaceMark, 4> m_marks;
    std::vector<std::size_t> m_noEdgeCells; // cells u * VertexLimit + v (u <= v) ever marked
    std::vector<bool> m_marked;             // [cell]: holds the mark now; made at the first mark
};

// The triples stored since edgesBefore, the present vertices and the first
// absent ones, into the details.
void CountWhatWasStored(const TGraph& graph, std::uint32_t edgesBefore, TLoadDetails& details);
