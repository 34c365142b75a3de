#pragma once
// What a load gathers for its box's details beside the reading rules: the
// one byte offset whose line and column a field gets at the end of the load,
// the cells of row 0 no triple set, and what the record holds afterwards.

#include "Graf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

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

// The triples stored since edgesBefore, the present vertices and the first
// absent ones, into the details.
void CountWhatWasStored(const TGraph& graph, std::uint32_t edgesBefore, TLoadDetails& details);
