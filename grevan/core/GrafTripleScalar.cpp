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
