#include "Graf.h"

#include "GrafPlatform.h"
#include "GrafTriples.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

TGraph Graph;
std::uint32_t WalkLength;

#if defined(__SSE2__)
TFastPath FastPath{WholeTripleReader::Sse2, 0};
#else
TFastPath FastPath{WholeTripleReader::Scalar, 0};
#endif

GraphError::GraphError(int code, const std::string& message) : std::runtime_error(message), m_code(code)
{
}

namespace {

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

// A closed text with nothing pending, the state between loads.
void ResetText(TTextFile& file)
{
    file.Handle = nullptr;
    file.Open = false;
    file.Finished = true;
    file.CtrlZ = false;
    file.PendingError = 0;
    file.SystemError = 0;
    file.Next = file.End = file.Counted = nullptr;
    file.LineFeeds = 0;
    file.LineBytes = 0;
}

// The line feeds in p..end. The inner loop has a fixed length, so the
// compilers turn it into vector compares (16 bytes at a time); its byte
// counter cannot overflow, since a chunk has fewer than 256 bytes.
std::uint64_t CountLineFeeds(const char* p, const char* end)
{
    constexpr std::ptrdiff_t Chunk = 128;
    std::uint64_t count = 0;
    for (; end - p >= Chunk; p += Chunk) {
        unsigned char inChunk = 0;
        for (std::ptrdiff_t i = 0; i < Chunk; ++i)
            inChunk = static_cast<unsigned char>(inChunk + (p[i] == '\n'));
        count += inChunk;
    }
    for (; p != end; ++p)
        count += *p == '\n';
    return count;
}

// Counts the line feeds on from Counted up to `to`, which lies in the same
// block (or byte buffer), at or after it.
void CountLinesTo(TTextFile& file, const char* to)
{
    const char* const from = file.Counted;
    file.Counted = to;
    const std::uint64_t feeds = CountLineFeeds(from, to);
    if (feeds == 0) {
        file.LineBytes += static_cast<std::uint64_t>(to - from);
    } else {
        file.LineFeeds += feeds;
        const char* last = to - 1;
        while (*last != '\n')
            --last;
        file.LineBytes = static_cast<std::uint64_t>(to - last - 1);
    }
}

// The place of the byte at `at`, in the current block, at or after Counted.
TTextPlace PlaceOf(TTextFile& file, const char* at)
{
    CountLinesTo(file, at);
    return {file.LineFeeds + 1, file.LineBytes + 1};
}

// Makes Next..End the next block of the file. False when no byte is left:
// the physical end, a Ctrl-Z, a read error (left pending) or a byte buffer.
// The block given up has been read to its end; its line feeds are counted
// before the next one takes its place, while its bytes are still in cache.
bool Refill(TTextFile& file)
{
    while (!file.Finished) {
        CountLinesTo(file, file.End);
        const std::size_t got = std::fread(file.Block.data(), 1, file.Block.size(), file.Handle);
        if (got == 0) {
            if (std::ferror(file.Handle) && file.PendingError == 0) {
                file.PendingError = ReadErrorCode;
                file.SystemError = errno;
            }
            file.Finished = true;
            break;
        }
        std::size_t usable = got;
        if (const void* z = std::memchr(file.Block.data(), CtrlZ, got)) {
            usable = static_cast<std::size_t>(static_cast<const char*>(z) - file.Block.data());
            file.Finished = true;
            file.CtrlZ = true;
        }
        file.Next = file.Counted = file.Block.data();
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
    if (IsDecimalDigit(c))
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
            if (!IsDecimalDigit(*p))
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

// One number as the general reader read it.
struct TNumber {
    std::int32_t value = 0;
    bool atEnd = false; // the end of data came before it: it reads 0
    TTextPlace place;   // its first byte
};

// Reads one number: skips blanks, then takes the run of
// non-blank bytes up to the next blank or the end of data. At the end of
// data the number is 0. A malformed token leaves the value 0 and makes 106
// the pending error, unless an earlier error is already pending; then the
// token, its length and its place go into `details`.
TNumber ReadNumber(TTextFile& file, TLoadDetails& details)
{
    TNumber number;
    // The lines are counted along: first what a whole-triple reader took,
    // then the blanks one by one as they are skipped (a number holds no
    // line feed, so its bytes only move the column).
    // The count is kept in locals while the blanks go by and written back
    // before a refill, which counts on from it.
    if (file.Counted != file.Next)
        CountLinesTo(file, file.Next);
    const char* q = file.Next;
    std::uint64_t feeds = file.LineFeeds;
    std::uint64_t bytes = file.LineBytes;
    for (;;) {
        if (q == file.End) {
            file.Next = file.Counted = q;
            file.LineFeeds = feeds;
            file.LineBytes = bytes;
            if (!Refill(file)) {
                number.atEnd = true;
                return number;
            }
            q = file.Next;
            feeds = file.LineFeeds;
            bytes = file.LineBytes;
        }
        const char c = *q;
        if (!IsBlank(c))
            break;
        if (c == '\n') {
            ++feeds;
            bytes = 0;
        } else {
            ++bytes;
        }
        ++q;
    }
    file.Next = file.Counted = q;
    file.LineFeeds = feeds;
    file.LineBytes = bytes;
    number.place = {feeds + 1, bytes + 1};

    const char* start = q;
    const char* p = start;
    bool valid = false;
    std::uint64_t length = 0;
    // The token's first bytes, kept for the details of a malformed one
    // (only the first `length` of them are ever read).
    std::array<char, MaxTokenLength + 1> token;
    while (p != file.End && !IsBlank(*p))
        ++p;
    if (p != file.End || file.Finished) {
        // The whole token lies in this block.
        file.Next = file.Counted = p;
        length = static_cast<std::uint64_t>(p - start);
        file.LineBytes += length;
        valid = ParseToken(start, p, number.value);
        if (!valid)
            std::memcpy(token.data(), start, std::min<std::size_t>(length, token.size()));
    } else {
        // The token runs on into the next block: gather it (its length is
        // counted in full, only the first bytes are kept).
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
        CountLinesTo(file, file.Next);
        valid = length <= MaxTokenLength && ParseToken(token.data(), token.data() + length, number.value);
    }
    if (!valid) {
        number.value = 0;
        if (file.PendingError == 0) {
            file.PendingError = BadNumberErrorCode;
            details.ErrorPlace = number.place;
            details.Token.assign(token.data(), std::min<std::size_t>(length, MaxTokenLength));
            details.TokenLength = length;
        }
    }
    return number;
}

// After a carriage return that ended the list: whether a line feed comes
// next. Reads on into the next block if need be; what that reading finds
// (a read error, a Ctrl-Z) no longer matters to the load.
bool LineFeedFollows(TTextFile& file)
{
    ++file.Next;
    return !AtEndOfData(file) && *file.Next == '\n';
}

// The end-of-list test: looks at the one byte after the previous number
// without skipping anything. The list ends at a carriage return (13) or the
// end of data (which includes a Ctrl-Z); a line feed does not end it. How
// the list ended goes into `details`.
bool ListEnds(TTextFile& file, TLoadDetails& details)
{
    if (!file.Open)
        RaiseIoError(NotOpenErrorCode);
    const bool atEnd = AtEndOfData(file);
    if (file.PendingError != 0)
        RaiseIoError(file.PendingError);
    if (atEnd) {
        details.End = file.CtrlZ ? ListEnd::CtrlZ : ListEnd::EndOfFile;
        if (file.CtrlZ)
            details.EndPlace = PlaceOf(file, file.End);
        return true;
    }
    if (*file.Next != CarriageReturn)
        return false;
    details.End = ListEnd::CarriageReturn;
    details.EndPlace = PlaceOf(file, file.Next);
    details.CrBeforeLf = LineFeedFollows(file);
    return true;
}

bool IsPresent(const TGraph& graph, std::uint16_t v)
{
    return v < VertexLimit && graph.Present[v];
}

[[noreturn]] void RaiseVertexRange(const TNumber& vertex, TLoadDetails& details)
{
    details.ErrorPlace = vertex.place;
    details.Number = vertex.value;
    throw GraphError(VertexRangeErrorCode, "Vertex number out of range: " + std::to_string(vertex.value));
}

void StoreTriple(TGraph& graph, const TNumber& first, const TNumber& second, const TNumber& weight,
                 TLoadDetails& details)
{
    // Vertex numbers keep their low 16 bits; one outside 0..999 would land
    // outside the matrices, so the triple is refused and nothing is written.
    const auto u = static_cast<std::uint16_t>(first.value);
    const auto v = static_cast<std::uint16_t>(second.value);
    if (u >= VertexLimit)
        RaiseVertexRange(first, details);
    if (v >= VertexLimit)
        RaiseVertexRange(second, details);
    StoreCells(graph, u, v, static_cast<std::uint8_t>(weight.value));
    ++graph.EdgeCount;
}

// The plain triples at the start of Next..End, by the chosen fast path;
// how many it stored.
std::uint32_t StorePlainTriples(TGraph& graph)
{
    TTextFile& file = graph.Source;
    std::uint32_t stored = 0;
    switch (FastPath.Reader) {
    case WholeTripleReader::None:
        return 0;
    case WholeTripleReader::Scalar:
        stored = StorePlainTriplesScalar(graph, file.Next, file.End);
        break;
    case WholeTripleReader::Sse2:
        stored = StorePlainTriplesSse2(graph, file.Next, file.End);
        break;
    }
    graph.EdgeCount += stored;
    FastPath.Stored += stored;
    return stored;
}

// Forgets the text; returns the handle that was open, if any.
std::FILE* DetachText(TTextFile& file)
{
    std::FILE* handle = file.Handle;
    ResetText(file);
    return handle;
}

void CloseText(TTextFile& file)
{
    std::FILE* handle = DetachText(file);
    if (handle && std::fclose(handle) != 0) {
        file.SystemError = errno;
        RaiseIoError(ReadErrorCode);
    }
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

// The rest of a load: the triples, cell [0][0], closing. After each test
// of the list's end the fast path takes the plain triples that come; when
// it takes none, one triple is read the general way (block edges, signs,
// hex, errors). On an error the text is closed before the error leaves, so
// no handle and no pointer into the caller's bytes stays behind. How the
// list ended and where an error lies go into `details`.
void ReadTriples(TGraph& graph, TLoadDetails& details)
{
    TTextFile& file = graph.Source;
    try {
        while (!ListEnds(file, details)) {
            if (StorePlainTriples(graph) > 0)
                continue;
            const TNumber u = ReadNumber(file, details);
            const TNumber v = ReadNumber(file, details);
            const TNumber w = ReadNumber(file, details);
            if (file.PendingError != 0)
                RaiseIoError(file.PendingError);
            StoreTriple(graph, u, v, w, details);
            // A triple whose first number met the end of data is the end
            // triple (0, 0, 0), and it is the last.
            details.EndTriple = u.atEnd;
        }
    } catch (const GraphError& error) {
        if (error.Code() == ReadErrorCode) {
            // Reading stopped at the end of the bytes read so far.
            details.ErrorPlace = PlaceOf(file, file.Next);
            details.SystemReason = std::strerror(file.SystemError);
        }
        if (std::FILE* handle = DetachText(file))
            std::fclose(handle);
        throw;
    } catch (...) {
        if (std::FILE* handle = DetachText(file))
            std::fclose(handle);
        throw;
    }
    graph.Weights[0][0] = NoEdge;
    graph.OrigWeights[0][0] = NoEdge;
    try {
        CloseText(graph.Source);
    } catch (const GraphError&) {
        details.SystemReason = std::strerror(graph.Source.SystemError);
        throw;
    }
}

// Which cells of row 0 the triples of a load set, told without a look in
// the reading itself: before it, row 0 of Weights and of OrigWeights are
// given different marks; every triple writes the same weight into both, so
// afterwards a cell where the two still differ was set by no triple, and
// gets back what it held. Rows and column 0 are left as they were, as the
// load leaves them.
class RowZeroMarks {
public:
    explicit RowZeroMarks(TGraph& graph)
        : m_graph(graph), m_weights(graph.Weights[0]), m_origWeights(graph.OrigWeights[0])
    {
        graph.Weights[0].fill(0);
        graph.OrigWeights[0].fill(1);
    }

    // Puts back the cells no triple set; how many of [0][1..999] they are.
    std::uint16_t Restore()
    {
        std::uint16_t unset = 0;
        for (std::size_t c = 0; c < VertexLimit; ++c) {
            if (m_graph.Weights[0][c] != m_graph.OrigWeights[0][c]) {
                m_graph.Weights[0][c] = m_weights[c];
                m_graph.OrigWeights[0][c] = m_origWeights[c];
                unset = static_cast<std::uint16_t>(unset + (c != 0));
            }
        }
        return unset;
    }

private:
    TGraph& m_graph;
    const std::array<std::uint8_t, VertexLimit> m_weights;
    const std::array<std::uint8_t, VertexLimit> m_origWeights;
};

// What the record shows after the load: the triples it stored, the present
// vertices, the first absent ones.
void CountWhatWasStored(const TGraph& graph, std::uint32_t edgesBefore, TLoadDetails& details)
{
    constexpr std::size_t AbsentShown = 10;
    details.Stored = graph.EdgeCount - edgesBefore;
    details.PresentCount = 0;
    details.FirstAbsent.clear();
    for (std::uint16_t v = 0; v < VertexLimit; ++v) {
        if (graph.Present[v])
            ++details.PresentCount;
        else if (details.FirstAbsent.size() < AbsentShown)
            details.FirstAbsent.push_back(v);
    }
}

// Reads the opened (or not opened) text into the prepared record.
void ReadWithDetails(TGraph& graph, TLoadDetails& details)
{
    const std::uint32_t edgesBefore = graph.EdgeCount;
    RowZeroMarks marks(graph);
    auto finish = [&] {
        details.UnsetRowZeroCells = marks.Restore();
        CountWhatWasStored(graph, edgesBefore, details);
    };
    try {
        ReadTriples(graph, details);
    } catch (const GraphError& error) {
        details.Error = error.Code();
        finish();
        throw;
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

std::uint16_t RowDegree(const std::array<std::uint8_t, VertexLimit>& row)
{
    unsigned count = 0;
    for (std::size_t c = 1; c < VertexLimit; ++c)
        count += row[c] != NoEdge;
    return static_cast<std::uint16_t>(count);
}

} // namespace

bool OpenForReading(TTextFile& file, const char* name, TLoadDetails& details)
{
    ResetText(file);
    std::FILE* handle = OpenRegularFile(name, details.Refusal, details.SystemReason);
    details.Opened = handle != nullptr;
    if (!handle)
        return false;
    file.Handle = handle;
    file.Open = true;
    file.Finished = false;
    file.Next = file.End = file.Counted = file.Block.data();
    return true;
}

bool OpenForReading(TTextFile& file, const char* name)
{
    TLoadDetails details;
    return OpenForReading(file, name, details);
}

void LoadGraphFromFile(TGraph& graph, const char* path, TLoadDetails& details)
{
    details = TLoadDetails{};
    PrepareRecord(graph);
    graph.Opened = OpenForReading(graph.Source, path, details);
    ReadWithDetails(graph, details);
}

void LoadGraphFromFile(TGraph& graph, const char* path)
{
    TLoadDetails details;
    LoadGraphFromFile(graph, path, details);
}

void LoadGraph(TGraph& graph, TLoadDetails& details)
{
    LoadGraphFromFile(graph, GraphFileName, details);
}

void LoadGraph(TGraph& graph)
{
    LoadGraphFromFile(graph, GraphFileName);
}

void LoadGraphFromBytes(TGraph& graph, std::string_view bytes, TLoadDetails& details)
{
    details = TLoadDetails{};
    PrepareRecord(graph);
    TTextFile& file = graph.Source;
    ResetText(file);
    file.Open = true;
    const std::size_t ctrlZ = bytes.find(CtrlZ);
    file.CtrlZ = ctrlZ != std::string_view::npos;
    file.Next = file.Counted = bytes.data();
    file.End = bytes.data() + std::min(ctrlZ, bytes.size());
    graph.Opened = true;
    details.Opened = true;
    ReadWithDetails(graph, details);
}

void LoadGraphFromBytes(TGraph& graph, std::string_view bytes)
{
    TLoadDetails details;
    LoadGraphFromBytes(graph, bytes, details);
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
        // The weight of candidate k as a comparison asks it, NeighbourAt and
        // then EdgeWeight; false, with the walk stopped, when a query fails.
        auto weightOf = [&](std::uint16_t k, std::uint8_t& weight) {
            const std::uint16_t c = ask([&] { return NeighbourAt(graph, v, k); });
            if (failed) {
                StopWalk(walk, WalkStop::DeadEnd, step, v);
                return false;
            }
            weight = ask([&] { return EdgeWeight(graph, v, c); });
            if (failed)
                StopWalk(walk, WalkStop::AbsentCandidate, step, v, c);
            return !failed;
        };
        for (std::uint16_t j = 2; j <= d; ++j) {
            // EdgeWeight(v, NeighbourAt(v, j)) < EdgeWeight(v, NeighbourAt(v, best)),
            // the left operand evaluated first.
            std::uint8_t wj = 0;
            std::uint8_t wb = 0;
            if (!weightOf(j, wj) || !weightOf(best, wb))
                break;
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
