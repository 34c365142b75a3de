#pragma once
// What a load gathers for its box's details beside the reading rules: the
// one byte offset whose line and column a field gets at the end of the load,
// the cells of row 0 no triple set, and what the record holds afterwards.

#include "Graf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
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

// The conversions of a load, told in the details: the general reader's
// (wrapped numbers, a short triple) counted as it stores each triple, with
// the offset of each kind's first. Overwrites are counted by
// FinishLoadDetails, as the triples stored less the cells they set, so that
// the whole-triple readers never look at the record; where they took
// triples, the first overwrite's place comes from a reading by the general
// reader alone, made only when there is one.
class ConversionMarks {
public:
    // With `toFirstOverwrite`, Note raises code 0 at the first overwrite.
    ConversionMarks(TLoadDetails& details, bool toFirstOverwrite)
        : m_details(details), m_toFirstOverwrite(toFirstOverwrite)
    {
    }
    // Counts what storing `triple` in cell u, v converts; call before it is stored.
    void Note(const TGraph& graph, const TReadTriple& triple, std::uint16_t u, std::uint16_t v);
    // Remembers the cell, after it is stored, when it was set to NoEdge.
    void Stored(const TGraph& graph, std::uint16_t u, std::uint16_t v);
    // The first places of each kind (FindPlace); the reading must be done.
    void FindPlaces(TTextFile& file);
    // At the end of a list read whole: FindPlaces, and whether a triple set
    // cell [0][0], before the load gives it NoEdge.
    void ListRead(const TGraph& graph, TTextFile& file);
    // Leaves in the details what FinishLoadDetails needs, `wholeTripleReader`
    // telling whether such a reader took part; after RowZeroMarks::Restore.
    void Finish(bool wholeTripleReader);

private:
    bool SetBefore(const TGraph& graph, std::uint16_t u, std::uint16_t v) const;

    TLoadDetails& m_details;
    bool m_toFirstOverwrite;
    std::array<TPlaceMark, 4> m_marks;
    std::vector<std::size_t> m_noEdgeCells; // cells u * VertexLimit + v (1 <= u <= v) a triple set to NoEdge
    std::vector<bool> m_inNoEdgeCells;      // [cell]: listed there; made at the first
    bool m_endOverwrites = false;           // the end triple set [0][0], which a triple had set
    std::optional<bool> m_cornerSet;        // told by ListRead: a triple set [0][0]
};

// The triples stored since edgesBefore, the present vertices and the first
// absent ones, into the details.
void CountWhatWasStored(const TGraph& graph, std::uint32_t edgesBefore, TLoadDetails& details);
