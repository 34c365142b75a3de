#include "GrafTriples.h"

namespace {

// Skips the blanks at `p`, then reads 1..7 decimal digits that a blank
// follows, all before `end`. False when anything else comes.
inline bool ReadPlainNumber(const char*& p, const char* end, std::int32_t& number)
{
    while (p != end && IsBlank(*p))
        ++p;
    const char* const start = p;
    std::int32_t value = 0;
    // At most 8 digits are taken, so the value cannot overflow; an eighth
    // one refuses the number below.
    while (p != end && p - start < 8 && IsDecimalDigit(*p)) {
        value = value * 10 + (*p - '0');
        ++p;
    }
    if (p == start || p - start > 7 || p == end || !IsBlank(*p))
        return false;
    number = value;
    return true;
}

} // namespace

// A whole-triple reader. A plain triple is what graph files are made of:
// three runs of 1..7 decimal digits, each after blanks, with a blank after
// the weight. A reader stores the plain triples that come next in
// cursor..end and returns how many (EdgeCount is the caller's); it stops,
// with `cursor` on the first byte it did not take, at a carriage return
// right after a weight (the end of the list), at a triple that is not plain
// or that StoreReadTriple leaves (for the general reader to read again), or
// at the end. It never reads past `end`.
std::uint32_t StorePlainTriplesScalar(TGraph& graph, const char*& cursor, const char* end)
{
    // Local copies of the cursor and the count: the byte stores into the
    // matrices could alias the record's own fields, which would otherwise
    // be read back from memory after every store.
    const char* p = cursor;
    std::uint32_t stored = 0;
    while (p != end && *p != CarriageReturn) {
        const char* q = p;
        std::int32_t numbers[3];
        if (!ReadPlainNumber(q, end, numbers[0]) || !ReadPlainNumber(q, end, numbers[1])
            || !ReadPlainNumber(q, end, numbers[2]) || !StoreReadTriple(graph, numbers))
            break;
        ++stored;
        p = q;
    }
    cursor = p;
    return stored;
}
