#include "Graf.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TGraph Graph;
std::uint32_t WalkLength;

GraphError::GraphError(int code, const std::string& message)
    : std::runtime_error(message), m_code(code)
{
}

namespace {

constexpr char CtrlZ = 26;
constexpr char CarriageReturn = 13;

// Longest number token the reader accepts.
constexpr std::size_t MaxTokenLength = 32;

[[noreturn]] void RaiseIoError(int code)
{
    switch (code) {
    case BadNumberErrorCode:
        throw GraphError(code, "Invalid numeric input");
    default:
        throw GraphError(code, "I/O error " + std::to_string(code));
    }
}

// Blanks are the codes 0..32; code 26 never reaches this test, because the
// reader cuts the data at the first Ctrl-Z.
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// Makes Next..End the next block of the file. False when no byte is left:
// the physical end, a Ctrl-Z, a read error (left pending) or a byte buffer.
bool Refill(TTextFile& file)
{
    while (!file.Finished) {
        const std::size_t got = std::fread(file.Block.data(), 1, file.Block.size(), file.Handle);
        if (got == 0) {
            if (std::ferror(file.Handle) && file.PendingError == 0)
                file.PendingError = ReadErrorCode;
            file.Finished = true;
            break;
        }
        std::size_t usable = got;
        if (const void* z = std::memchr(file.Block.data(), CtrlZ, got)) {
            usable = static_cast<std::size_t>(static_cast<const char*>(z) - file.Block.data());
            file.Finished = true;
        }
        file.Next = file.Block.data();
        file.End = file.Block.data() + usable;
        if (usable > 0)
            return true;
    }
    return false;
}

bool AtEndOfData(TTextFile& file)
{
    return file.Next == file.End && !Refill(file);
}

bool IsHexDigit(char c, unsigned& value)
{
    if (c >= '0' && c <= '9')
        value = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        value = static_cast<unsigned>(c - 'A' + 10);
    else
        return false;
    return true;
}

// Parses one whole token as a signed 32-bit integer: an optional sign, then
// either decimal digits or a hexadecimal prefix ("$", "x", "0x", either case
// of x) and hex digits. Decimal must lie in -2147483648..2147483647; hex may
// use all 32 bits, taken as two's complement, and a "-" before it negates
// those bits ("-$10" is -16). False for anything else, including a token of
// more than 32 characters.
bool ParseToken(const char* begin, const char* end, std::int32_t& value)
{
    if (static_cast<std::size_t>(end - begin) > MaxTokenLength)
        return false;
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    bool hex = false;
    if (p != end && (*p == '$' || *p == 'x' || *p == 'X')) {
        hex = true;
        ++p;
    } else if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        hex = true;
        p += 2;
    }
    if (p == end)
        return false;

    std::uint64_t magnitude = 0;
    if (hex) {
        for (; p != end; ++p) {
            unsigned digit = 0;
            if (!IsHexDigit(*p, digit))
                return false;
            magnitude = magnitude * 16 + digit;
            if (magnitude > 0xFFFFFFFFu)
                return false;
        }
    } else {
        for (; p != end; ++p) {
            if (*p < '0' || *p > '9')
                return false;
            magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
            if (magnitude > (negative ? 2147483648u : 2147483647u))
                return false;
        }
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

// Reads one number: skips blanks, then takes the run of
// non-blank bytes up to the next blank or the end of data. At the end of
// data the number is 0. A malformed token leaves the value 0 and makes 106
// the pending error, unless an earlier error is already pending.
std::int32_t ReadNumber(TTextFile& file)
{
    for (;;) {
        if (AtEndOfData(file))
            return 0;
        if (!IsBlank(*file.Next))
            break;
        ++file.Next;
    }

    const char* start = file.Next;
    const char* p = start;
    std::int32_t value = 0;
    while (p != file.End && !IsBlank(*p))
        ++p;
    bool valid = false;
    if (p != file.End || file.Finished) {
        // The whole token lies in this block.
        file.Next = p;
        valid = ParseToken(start, p, value);
    } else {
        // The token runs on into the next block: gather it (its length is
        // counted in full, only the first bytes are kept).
        std::array<char, MaxTokenLength + 1> token{};
        std::size_t length = 0;
        p = start;
        for (;;) {
            for (; p != file.End && !IsBlank(*p); ++p) {
                if (length < token.size())
                    token[length] = *p;
                ++length;
            }
            file.Next = p;
            if (p != file.End || !Refill(file))
                break;
            p = file.Next;
        }
        valid = length <= MaxTokenLength && ParseToken(token.data(), token.data() + length, value);
    }
    if (!valid) {
        value = 0;
        if (file.PendingError == 0)
            file.PendingError = BadNumberErrorCode;
    }
    return value;
}

#if defined(__SSE2__)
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
    v = (((v & 0x000000FF000000FFu) * 0x000F424000000064u)
         + (((v >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >> 32;
    return static_cast<std::int32_t>(v);
}
#endif

// The fast way through a triple, for what graph files are made of: three
// numbers of 1..7 decimal digits between blanks, all within the 16 bytes at
// `cursor`. The tokens are found from bit masks of those bytes (SSE2
// compares), without a branch per byte, and the three values are converted
// independently.
// Needs 24 readable bytes at `cursor`. Sets `cursor` to the byte after the
// weight and returns true; returns false and leaves `cursor` alone when
// anything else comes up (longer numbers, signs, hex, other characters),
// and the general reader reads the triple instead.
inline bool ReadPlainTriple(const char*& cursor, std::int32_t (&numbers)[3])
{
#if defined(__SSE2__)
    const char* const p = cursor;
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
        return false;
    if (last0 - first0 >= 7 || last1 - first1 >= 7 || last2 - first2 >= 7)
        return false;
    numbers[0] = DigitsValue(p + first0, last0 - first0 + 1);
    numbers[1] = DigitsValue(p + first1, last1 - first1 + 1);
    numbers[2] = DigitsValue(p + first2, last2 - first2 + 1);
    cursor = p + last2 + 1;
    return true;
#else
    // Without SSE2 every triple takes the general way.
    (void)cursor;
    (void)numbers;
    return false;
#endif
}

// The end-of-list test: looks at the one byte after the previous number
// without skipping anything. The list ends at a carriage return (13) or the
// end of data (which includes a Ctrl-Z); a line feed does not end it.
bool ListEnds(TTextFile& file)
{
    if (!file.Open)
        RaiseIoError(NotOpenErrorCode);
    const bool atEnd = AtEndOfData(file);
    if (file.PendingError != 0)
        RaiseIoError(file.PendingError);
    return atEnd || *file.Next == CarriageReturn;
}

bool IsPresent(const TGraph& graph, std::uint16_t v)
{
    return v < VertexLimit && graph.Present[v];
}

void StoreTriple(TGraph& graph, std::int32_t first, std::int32_t second, std::int32_t weight)
{
    // Vertex numbers keep their low 16 bits; one outside 0..999 would land
    // outside the matrices, so the triple is refused and nothing is written.
    const auto u = static_cast<std::uint16_t>(first);
    const auto v = static_cast<std::uint16_t>(second);
    if (u >= VertexLimit)
        throw GraphError(VertexRangeErrorCode, "Vertex number out of range: " + std::to_string(first));
    if (v >= VertexLimit)
        throw GraphError(VertexRangeErrorCode, "Vertex number out of range: " + std::to_string(second));
    const auto w = static_cast<std::uint8_t>(weight);
    graph.Present[u] = true;
    graph.Present[v] = true;
    graph.Weights[u][v] = w;
    ++graph.EdgeCount;
    graph.Weights[v][u] = w;
    graph.OrigWeights[u][v] = w;
    graph.OrigWeights[v][u] = w;
}

// Forgets the text; returns the handle that was open, if any.
std::FILE* DetachText(TTextFile& file)
{
    std::FILE* handle = file.Handle;
    file.Handle = nullptr;
    file.Open = false;
    file.Finished = true;
    file.PendingError = 0;
    file.Next = file.End = nullptr;
    return handle;
}

void CloseText(TTextFile& file)
{
    std::FILE* handle = DetachText(file);
    if (handle && std::fclose(handle) != 0)
        RaiseIoError(ReadErrorCode);
}

// The start of every load: rows and columns 1..999 become "no edge"; row 0
// and column 0 keep what they hold (zero in a fresh record).
void PrepareRecord(TGraph& graph)
{
    graph.Present.fill(false);
    for (std::size_t r = 1; r < VertexLimit; ++r) {
        std::fill(graph.Weights[r].begin() + 1, graph.Weights[r].end(), NoEdge);
        std::fill(graph.OrigWeights[r].begin() + 1, graph.OrigWeights[r].end(), NoEdge);
    }
    graph.VertexCount = VertexLimit;
}

// The rest of a load: the triples, cell [0][0], closing. On an error the
// text is closed before the error leaves, so no handle and no pointer into
// the caller's bytes stays behind.
void ReadTriples(TGraph& graph)
{
    TTextFile& file = graph.Source;
    try {
        for (;;) {
            // The plain triples of the current block, on local copies of
            // the cursor and the count: the byte stores into the matrices
            // could alias the record's own fields, which would otherwise be
            // read back from memory after every store.
            const char* p = file.Next;
            const char* const end = file.End;
            std::uint32_t stored = 0;
            std::int32_t numbers[3];
            for (;;) {
                const char* const before = p;
                // The end-of-list test: plain triples need 24 bytes left,
                // so only a carriage return can end the list here.
                if (end - p < 24 || *p == CarriageReturn || !ReadPlainTriple(p, numbers))
                    break;
                const auto u = static_cast<std::uint16_t>(numbers[0]);
                const auto v = static_cast<std::uint16_t>(numbers[1]);
                if (u >= VertexLimit || v >= VertexLimit) {
                    p = before; // the general way reads it again and refuses it
                    break;
                }
                const auto w = static_cast<std::uint8_t>(numbers[2]);
                graph.Present[u] = true;
                graph.Present[v] = true;
                graph.Weights[u][v] = w;
                graph.Weights[v][u] = w;
                graph.OrigWeights[u][v] = w;
                graph.OrigWeights[v][u] = w;
                ++stored;
            }
            file.Next = p;
            graph.EdgeCount += stored;

            // One triple the general way: block ends, signs, hex, errors.
            if (ListEnds(file))
                break;
            numbers[0] = ReadNumber(file);
            numbers[1] = ReadNumber(file);
            numbers[2] = ReadNumber(file);
            if (file.PendingError != 0)
                RaiseIoError(file.PendingError);
            StoreTriple(graph, numbers[0], numbers[1], numbers[2]);
        }
    } catch (...) {
        if (std::FILE* handle = DetachText(file))
            std::fclose(handle);
        throw;
    }
    graph.Weights[0][0] = NoEdge;
    graph.OrigWeights[0][0] = NoEdge;
    CloseText(graph.Source);
}

std::uint16_t RowDegree(const std::array<std::uint8_t, VertexLimit>& row)
{
    unsigned count = 0;
    for (std::size_t c = 1; c < VertexLimit; ++c)
        count += row[c] != NoEdge;
    return static_cast<std::uint16_t>(count);
}

} // namespace

bool OpenForReading(TTextFile& file, const char* name)
{
    file.Handle = nullptr;
    file.Open = false;
    file.Finished = true;
    file.PendingError = 0;
    file.Next = file.End = nullptr;
    // Only a regular file is a graph file: a directory cannot be read as a
    // text, a pipe would block the open (or the reading) for ever, and a
    // device such as /dev/zero never ends. The open does not wait for a
    // pipe's writer; the file is switched back to blocking reads once it is
    // known to be a regular one.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return false;
    }
    std::FILE* handle = fdopen(fd, "rb");
    if (!handle) {
        ::close(fd);
        return false;
    }
    file.Handle = handle;
    file.Open = true;
    file.Finished = false;
    file.Next = file.End = file.Block.data();
    return true;
}

void LoadGraphFromFile(TGraph& graph, const char* path)
{
    PrepareRecord(graph);
    graph.Opened = OpenForReading(graph.Source, path);
    ReadTriples(graph);
}

void LoadGraph(TGraph& graph)
{
    LoadGraphFromFile(graph, GraphFileName);
}

void LoadGraphFromBytes(TGraph& graph, std::string_view bytes)
{
    PrepareRecord(graph);
    TTextFile& file = graph.Source;
    file.Handle = nullptr;
    file.Open = true;
    file.Finished = true;
    file.PendingError = 0;
    file.Next = bytes.data();
    file.End = bytes.data() + std::min(bytes.find(CtrlZ), bytes.size());
    graph.Opened = true;
    ReadTriples(graph);
}

std::uint16_t Degree(TGraph& graph, std::uint16_t v)
{
    if (!IsPresent(graph, v)) {
        graph.Failed = true;
        return 0;
    }
    return RowDegree(graph.Weights[v]);
}

std::uint16_t NeighbourAt(TGraph& graph, std::uint16_t v, std::uint16_t k)
{
    if (!IsPresent(graph, v) || k > RowDegree(graph.Weights[v])) {
        graph.Failed = true;
        return 0;
    }
    if (k == 0)
        return 0;
    const auto& row = graph.Weights[v];
    for (std::uint16_t c = 1; c < VertexLimit; ++c) {
        if (row[c] != NoEdge && --k == 0)
            return c;
    }
    return 0; // not reached: k <= the row's degree
}

std::uint8_t EdgeWeight(TGraph& graph, std::uint16_t u, std::uint16_t v)
{
    if (!IsPresent(graph, u) || !IsPresent(graph, v)) {
        graph.Failed = true;
        return NoEdge;
    }
    return graph.Weights[u][v];
}

namespace {

constexpr std::uint16_t WalkSteps = VertexLimit - 1;

void StopWalk(TWalk& walk, WalkStop why, std::uint16_t step, std::uint16_t vertex, std::uint16_t candidate = 0)
{
    walk.Stop = why;
    walk.StopStep = step;
    walk.StopVertex = vertex;
    walk.StopCandidate = candidate;
}

// Erases the walked edge v-c in both directions and records the step.
void TakeStep(TGraph& graph, TWalk& walk, std::uint16_t v, std::uint16_t c)
{
    ++walk.Steps;
    walk.Path[walk.Steps] = c;
    graph.Weights[v][c] = NoEdge;
    graph.Weights[c][v] = NoEdge;
}

void SumWalk(const TGraph& graph, TWalk& walk)
{
    walk.Length = 0;
    for (std::size_t k = 0; k < walk.Steps; ++k)
        walk.Length += graph.OrigWeights[walk.Path[k]][walk.Path[k + 1]];
    WalkLength = walk.Length;
}

// The first absent neighbour in the order in which the query-by-query walk
// asks for weights on a row of degree >= 2: its first comparison evaluates
// candidate 2 (the left operand) before candidate 1; after that, each
// candidate j >= 3 is asked first, and the best so far has been asked
// already. 0 when every neighbour is present.
std::uint16_t FirstAbsentCandidate(const TGraph& graph, const std::array<std::uint8_t, VertexLimit>& row)
{
    unsigned index = 0;
    std::uint16_t first = 0;
    for (std::uint16_t c = 1; c < VertexLimit; ++c) {
        if (row[c] == NoEdge)
            continue;
        ++index;
        if (index == 1) {
            first = c;
        } else if (index == 2) {
            if (!graph.Present[c])
                return c;
            if (!graph.Present[first])
                return first;
        } else if (!graph.Present[c]) {
            return c;
        }
    }
    return 0;
}

} // namespace

TWalk GreedyWalk(TGraph& graph)
{
    TWalk walk{};
    const bool allPresent = std::all_of(graph.Present.begin() + 1, graph.Present.end(), [](bool p) { return p; });
    std::uint16_t v = 0;
    while (walk.Steps < WalkSteps) {
        const auto step = static_cast<std::uint16_t>(walk.Steps + 1);
        if (!IsPresent(graph, v)) {
            StopWalk(walk, WalkStop::AbsentVertex, step, v);
            break;
        }
        const auto& row = graph.Weights[v];
        // One look at every cell: how many edges, and the lightest weight
        // (NoEdge is larger than every weight, so it never wins).
        unsigned degree = 0;
        std::uint8_t lightest = NoEdge;
        // Columns 1..7 one by one, then 8..999 (992 cells, a whole number of
        // vector widths, so the compiler vectorises the loop).
        for (std::size_t c = 1; c < 8; ++c) {
            degree += row[c] != NoEdge;
            lightest = std::min(lightest, row[c]);
        }
        for (std::size_t c = 8; c < VertexLimit; ++c) {
            const std::uint8_t w = row[c];
            degree += w != NoEdge;
            lightest = std::min(lightest, w);
        }
        if (degree == 0) {
            StopWalk(walk, WalkStop::DeadEnd, step, v);
            break;
        }
        // A lone neighbour is taken without its weight being asked, so its
        // presence only matters at the next step.
        if (degree >= 2 && !allPresent) {
            if (const std::uint16_t absent = FirstAbsentCandidate(graph, row)) {
                StopWalk(walk, WalkStop::AbsentCandidate, step, v, absent);
                break;
            }
        }
        // Ties go to the smallest column: the first cell holding the lightest weight.
        const auto* cell = static_cast<const std::uint8_t*>(std::memchr(row.data() + 1, lightest, VertexLimit - 1));
        const auto c = static_cast<std::uint16_t>(cell - row.data());
        TakeStep(graph, walk, v, c);
        v = c;
    }
    if (walk.Stop != WalkStop::None)
        graph.Failed = true;
    SumWalk(graph, walk);
    return walk;
}

TWalk LiteralGreedyWalk(TGraph& graph)
{
    TWalk walk{};
    // Each query runs with Failed cleared, so that its own failure shows;
    // Failed ends up true if it was before or if a query failed.
    const bool failedBefore = graph.Failed;
    bool failed = false;
    auto ask = [&](auto query) {
        graph.Failed = false;
        const auto result = query();
        failed = graph.Failed;
        return result;
    };

    std::uint16_t v = 0;
    while (walk.Steps < WalkSteps) {
        const auto step = static_cast<std::uint16_t>(walk.Steps + 1);
        std::uint16_t best = 1;
        const std::uint16_t d = ask([&] { return Degree(graph, v); });
        if (failed) {
            StopWalk(walk, WalkStop::AbsentVertex, step, v);
            break;
        }
        for (std::uint16_t j = 2; j <= d && !failed; ++j) {
            // EdgeWeight(v, NeighbourAt(v, j)) < EdgeWeight(v, NeighbourAt(v, best)),
            // the left operand evaluated first.
            const std::uint16_t cj = ask([&] { return NeighbourAt(graph, v, j); });
            if (failed) {
                StopWalk(walk, WalkStop::DeadEnd, step, v);
                break;
            }
            const std::uint8_t wj = ask([&] { return EdgeWeight(graph, v, cj); });
            if (failed) {
                StopWalk(walk, WalkStop::AbsentCandidate, step, v, cj);
                break;
            }
            const std::uint16_t cb = ask([&] { return NeighbourAt(graph, v, best); });
            if (failed) {
                StopWalk(walk, WalkStop::DeadEnd, step, v);
                break;
            }
            const std::uint8_t wb = ask([&] { return EdgeWeight(graph, v, cb); });
            if (failed) {
                StopWalk(walk, WalkStop::AbsentCandidate, step, v, cb);
                break;
            }
            if (wj < wb)
                best = j;
        }
        if (failed)
            break;
        const std::uint16_t c = ask([&] { return NeighbourAt(graph, v, best); });
        if (failed) {
            StopWalk(walk, WalkStop::DeadEnd, step, v);
            break;
        }
        TakeStep(graph, walk, v, c);
        v = c;
    }
    graph.Failed = failedBefore || failed;
    SumWalk(graph, walk);
    return walk;
}
