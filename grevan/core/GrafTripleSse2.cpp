#include "GrafTriples.h"

#if defined(__SSE2__)
#include <bit>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>

namespace {

// The value of the 1..7 decimal digits at `at`; eight bytes there must be
// readable. The first digit is the lowest byte; the shift drops the bytes
// after the digits and puts zero digits in front, then the digits are
// combined pairwise (simdjson's eight-digit parser).
inline std::int32_t DigitsValue(const char* at, unsigned count)
{
    std::uint64_t v = 0;
    std::memcpy(&v, at, sizeof v);
    v = (v ^ 0x3030303030303030u) << (8 * (8 - count));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * 0x000F424000000064u) + (((v >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u))
        >> 32;
    return static_cast<std::int32_t>(v);
}

// Stands for the bytes after the end in the copy of the last bytes: it is
// neither a blank nor a digit, so a number that runs into it is not taken.
constexpr char PastTheEnd = '#';

// The bytes ReadPlainTriple reads at its window: 16 for the masks, and 8
// for the digits of a weight that begins at the 15th.
constexpr std::ptrdiff_t WindowReach = 24;

// One plain triple within the 16 bytes at `p`, of which WindowReach must be
// readable: the tokens are found from bit masks of those bytes (SSE2
// compares), without a branch per byte, and the three values are converted
// independently. Returns the length up to the weight's end, or 0 when
// anything else comes up (longer numbers, signs, hex, other characters, a
// triple longer than 16 bytes, a weight with no byte after it).
inline unsigned ReadPlainTriple(const char* p, std::int32_t (&numbers)[3])
{
    // Bit i of each mask stands for byte i of the window.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i space = _mm_set1_epi8(32);
    const __m128i blank = _mm_cmpeq_epi8(_mm_max_epu8(bytes, space), space); // byte <= 32
    const __m128i digit = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit); // 0..9 after '0'
    const unsigned nonBlank = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
    const unsigned nonDigit = ~static_cast<unsigned>(_mm_movemask_epi8(isDigit)) & 0xFFFFu;
    // Runs of non-blank bytes: where each begins and where it ends.
    unsigned starts = nonBlank & ~(nonBlank << 1);
    unsigned ends = nonBlank & ~(nonBlank >> 1);
    const unsigned first0 = static_cast<unsigned>(std::countr_zero(starts));
    const unsigned last0 = static_cast<unsigned>(std::countr_zero(ends));
    starts &= starts - 1;
    ends &= ends - 1;
    const unsigned first1 = static_cast<unsigned>(std::countr_zero(starts));
    const unsigned last1 = static_cast<unsigned>(std::countr_zero(ends));
    starts &= starts - 1;
    ends &= ends - 1;
    // With fewer than three runs, countr_zero gives 32 and the test fails.
    const unsigned first2 = static_cast<unsigned>(std::countr_zero(starts));
    const unsigned last2 = static_cast<unsigned>(std::countr_zero(ends));
    // The weight must end inside the window, so that its next byte (a
    // blank, or the end-of-list test's carriage return) is seen; the three
    // runs must be digits only, at most 7 each.
    if (first2 >= 15 || last2 >= 15 || (nonDigit & nonBlank & ((2u << last2) - 1)) != 0)
        return 0;
    if (last0 - first0 >= 7 || last1 - first1 >= 7 || last2 - first2 >= 7)
        return 0;
    numbers[0] = DigitsValue(p + first0, last0 - first0 + 1);
    numbers[1] = DigitsValue(p + first1, last1 - first1 + 1);
    numbers[2] = DigitsValue(p + first2, last2 - first2 + 1);
    return last2 + 1;
}

// Stores plain triples from `cursor` while a window's reach of bytes is
// left before `end`; with that much left, only a carriage return can end
// the list here.
std::uint32_t StoreWhileWindowsFit(TGraph& graph, const char*& cursor, const char* end)
{
    // Local copies of the cursor and the count: the byte stores into the
    // matrices could alias the record's own fields, which would otherwise
    // be read back from memory after every store.
    const char* p = cursor;
    std::uint32_t stored = 0;
    std::int32_t numbers[3];
    while (end - p >= WindowReach && *p != CarriageReturn) {
        const unsigned length = ReadPlainTriple(p, numbers);
        if (length == 0 || !StoreReadTriple(graph, numbers))
            break;
        ++stored;
        p += length;
    }
    cursor = p;
    return stored;
}

} // namespace

std::uint32_t StorePlainTriplesSse2(TGraph& graph, const char*& cursor, const char* end)
{
    std::uint32_t stored = StoreWhileWindowsFit(graph, cursor, end);
    const std::ptrdiff_t left = end - cursor;
    if (left >= WindowReach)
        return stored; // stopped at a triple it does not take
    // The last bytes the same way, on a copy padded with PastTheEnd: with
    // the copy's end put WindowReach - 1 bytes after the last byte, windows
    // fit while a byte of the data is left, and none reaches past the copy.
    char last[2 * WindowReach];
    std::memset(last, PastTheEnd, sizeof last);
    std::memcpy(last, cursor, static_cast<std::size_t>(left));
    const char* p = last;
    stored += StoreWhileWindowsFit(graph, p, last + left + WindowReach - 1);
    cursor += p - last;
    return stored;
}

#else

// Without SSE2 the scalar reader stands in.
std::uint32_t StorePlainTriplesSse2(TGraph& graph, const char*& cursor, const char* end)
{
    return StorePlainTriplesScalar(graph, cursor, end);
}

#endif
