#pragma once
// The reference reading of Grevan's graph file by the rules of docs/grevan.md
// ("The graph file"), written apart from the loader's code; the loader's tests and
// the graph fuzz target hold the loader to it.

#include "Graf.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What loading a text into a fresh record must leave.
struct GraphReading {
    int error = 0;            // GraphError's code; 0 when the text loads
    std::string message;      // its message
    std::uint32_t stored = 0; // the triples stored, EdgeCount
    std::array<bool, VertexLimit> present{};
    std::array<std::uint16_t, VertexLimit> degree{}; // each row's edges in columns 1..999
    TWeightMatrix weights;                           // Weights and OrigWeights alike
    // What the loader's details must say. Places are offsets into the text,
    // turned into lines and columns only when compared.
    ListEnd end = ListEnd::NotReached;
    std::size_t endAt = 0; // the Ctrl-Z or the carriage return
    bool lineFeedAfterCr = false;
    bool endTriple = false;
    std::size_t errorAt = 0;                 // 106, 201: the first byte of the number
    std::string token;                       // 106: the malformed number, whole
    std::int32_t number = 0;                 // 201: the vertex as read
    std::uint16_t unsetRowZero = 0;          // cells [0][1..999] no triple set
    std::uint16_t unsetRowZeroToPresent = 0; // of those, the ones in the column of a present vertex
    std::string text;                        // the text read, for lines and columns
    // The conversions the details tell of: how many triples, and where the
    // first one's first number is.
    struct Conversion {
        std::uint32_t count = 0;
        std::size_t at = 0;
    };
    Conversion shortTriple;   // a later number of the triple met the end of data
    Conversion wrappedWeight; // a weight outside 0..255
    Conversion wrappedVertex; // a vertex number outside 0..65535 taken as one below 1000
    Conversion overwrite;     // a triple on a cell (either way round) an earlier triple set
    bool cutByCr = false;     // a non-blank byte follows the carriage return that ended the list
    bool byteOrderMark = false;
};

// Reads `text` by the rules into `reading`, which is about 1 MB: keep it in
// static storage or on the heap.
void ReadByTheRules(std::string_view text, GraphReading& reading);

// The value of one whole token as the rules read it; false when the token is
// not a valid number.
bool ReferenceTokenValue(std::string_view token, std::int32_t& value);

// Where the details of a load of `reading`'s text differ from what the rules
// say: empty when they agree, else the first field that differs, with both
// values.
std::string DetailsDifference(const TLoadDetails& details, const GraphReading& reading);
