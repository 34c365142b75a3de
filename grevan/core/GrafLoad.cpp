// The loader: the reading rules of the graph file, what a load found, and
// the places of what it found. Plain triples are taken by a whole-triple
// reader (GrafTriples.h); everything else is read here.
#include "GrafPlatform.h"
#include "GrafTriples.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Longest number token the reader accepts.
constexpr std::size_t MaxTokenLength = 32;

// The reader LoadGraph uses. Without SSE2, StorePlainTriplesSse2 is the
// scalar reader.
constexpr WholeTripleReader ProgramReader = &StorePlainTriplesSse2;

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
    file.Start = file.Next = file.End = nullptr;
    file.StartOffset = 0;
}

std::uint64_t OffsetOf(const TTextFile& file, const char* at)
{
    return file.StartOffset + static_cast<std::uint64_t>(at - file.Start);
}

// A byte offset whose line and column one field of the details is to get at
// the end of the load, with the bytes the load found there (the text read
// again must still hold them there). At most one is marked in a load: the
// end of the list, or the error that stopped it.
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

// Makes Start..End the next block of the file, Next its first byte. False
// when no byte is left: the physical end, a Ctrl-Z, a read error (left
// pending) or a byte buffer.
bool Refill(TTextFile& file)
{
    while (!file.Finished) {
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
        // Every block but the last is whole, so the next one starts where
        // this one ends.
        file.StartOffset += static_cast<std::uint64_t>(file.End - file.Start);
        file.Start = file.Next = file.Block.data();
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
    bool atEnd = false;   // the end of data came before it: it reads 0
    std::uint64_t at = 0; // the offset of its first byte
    char first = 0;       // its first byte
};

// Reads one number: skips blanks, then takes the run of non-blank bytes up
// to the next blank or the end of data. At the end of data the number is 0.
// A malformed token leaves the value 0 and makes 106 the pending error,
// unless an earlier error is already pending; then the token and its length
// go into `details`, and its offset is marked.
TNumber ReadNumber(TTextFile& file, TLoadDetails& details, TPlaceMark& mark)
{
    TNumber number;
    // The blanks: blank-heavy files spend their time here, so the loop does
    // nothing but step over them. Marked likely, the step is laid out in the
    // loop itself, not in a block of its own jumped to and back for each
    // byte, whose speed then hung on where the code happens to lie.
    const char* q = file.Next;
    for (;;) {
        while (q != file.End && IsBlank(*q))
            [[likely]]++ q;
        if (q != file.End)
            break;
        file.Next = q;
        if (!Refill(file)) {
            number.atEnd = true;
            return number;
        }
        q = file.Next;
    }
    number.at = OffsetOf(file, q);
    number.first = *q;

    const char* const start = q;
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
        file.Next = p;
        length = static_cast<std::uint64_t>(p - start);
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
        valid = length <= MaxTokenLength && ParseToken(token.data(), token.data() + length, number.value);
    }
    if (!valid) {
        number.value = 0;
        if (file.PendingError == 0) {
            file.PendingError = BadNumberErrorCode;
            details.Token.assign(token.data(), std::min<std::size_t>(length, MaxTokenLength));
            details.TokenLength = length;
            mark.Mark(details.ErrorPlace, number.at, details.Token);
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
// the list ended goes into `details`, and where, if at a byte, is marked.
bool ListEnds(TTextFile& file, TLoadDetails& details, TPlaceMark& mark)
{
    if (!file.Open)
        RaiseIoError(NotOpenErrorCode);
    const bool atEnd = AtEndOfData(file);
    if (file.PendingError != 0)
        RaiseIoError(file.PendingError);
    if (atEnd) {
        details.End = file.CtrlZ ? ListEnd::CtrlZ : ListEnd::EndOfFile;
        if (file.CtrlZ)
            mark.Mark(details.EndPlace, OffsetOf(file, file.End), std::string_view(&CtrlZ, 1));
        return true;
    }
    if (*file.Next != CarriageReturn)
        return false;
    details.End = ListEnd::CarriageReturn;
    mark.Mark(details.EndPlace, OffsetOf(file, file.Next), std::string_view(&CarriageReturn, 1));
    details.CrBeforeLf = LineFeedFollows(file);
    return true;
}

[[noreturn]] void RaiseVertexRange(const TNumber& vertex, TLoadDetails& details, TPlaceMark& mark)
{
    mark.Mark(details.ErrorPlace, vertex.at, std::string_view(&vertex.first, 1));
    details.Number = vertex.value;
    throw GraphError(VertexRangeErrorCode, "Vertex number out of range: " + std::to_string(vertex.value));
}

void StoreTriple(TGraph& graph, const TNumber& first, const TNumber& second, const TNumber& weight,
                 TLoadDetails& details, TPlaceMark& mark)
{
    // Vertex numbers keep their low 16 bits; one outside 0..999 would land
    // outside the matrices, so the triple is refused and nothing is written.
    const auto u = static_cast<std::uint16_t>(first.value);
    const auto v = static_cast<std::uint16_t>(second.value);
    if (u >= VertexLimit)
        RaiseVertexRange(first, details, mark);
    if (v >= VertexLimit)
        RaiseVertexRange(second, details, mark);
    StoreCells(graph, u, v, static_cast<std::uint8_t>(weight.value));
    ++graph.EdgeCount;
}

// The plain triples at the start of Next..End, by `reader`; how many it stored.
std::uint32_t StorePlainTriples(TGraph& graph, WholeTripleReader reader)
{
    if (!reader)
        return 0;
    TTextFile& file = graph.Source;
    const std::uint32_t stored = reader(graph, file.Next, file.End);
    graph.EdgeCount += stored;
    return stored;
}

// Line feeds counted over the consecutive pieces of a text.
class LineCount {
public:
    void Add(const char* p, std::size_t size)
    {
        // The inner loop has a fixed length, so the compilers turn it into
        // vector compares; its byte counter cannot overflow, since a chunk
        // has fewer than 256 bytes.
        constexpr std::size_t Chunk = 128;
        std::uint64_t feeds = 0;
        std::size_t i = 0;
        for (; size - i >= Chunk; i += Chunk) {
            unsigned char inChunk = 0;
            for (std::size_t k = 0; k < Chunk; ++k)
                inChunk = static_cast<unsigned char>(inChunk + (p[i + k] == '\n'));
            feeds += inChunk;
        }
        for (; i < size; ++i)
            feeds += p[i] == '\n';
        if (feeds > 0) {
            const char* last = p + size - 1;
            while (*last != '\n')
                --last;
            m_lineStart = m_counted + static_cast<std::uint64_t>(last - p) + 1;
            m_feeds += feeds;
        }
        m_counted += size;
    }

    // The place of the byte after the bytes counted.
    TTextPlace Place() const { return {m_feeds + 1, m_counted - m_lineStart + 1}; }

private:
    std::uint64_t m_feeds = 0;
    std::uint64_t m_counted = 0;
    std::uint64_t m_lineStart = 0; // the offset of the byte after the last line feed
};

// Gives the marked field its line and column. Bytes in memory are counted in
// place. A file is read again from its start through the handle that is
// still open, which is the file the load read even when another one has
// taken its name since; but it may have been rewritten in place. So the
// place is given only when the file still holds the marked offset's bytes;
// when it is shorter now, cannot be read again or holds other bytes there,
// the field is left unknown (0, 0). The reading is done with, so its block
// is free for this.
void FindPlace(TTextFile& file, const TPlaceMark& mark)
{
    if (!mark.place)
        return;
    LineCount count;
    if (!file.Handle) {
        count.Add(file.Start, static_cast<std::size_t>(mark.offset));
        *mark.place = count.Place();
        return;
    }
    std::clearerr(file.Handle);
    if (std::fseek(file.Handle, 0, SEEK_SET) != 0)
        return;
    std::uint64_t left = mark.offset;
    while (left > 0) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left, file.Block.size()));
        const std::size_t got = std::fread(file.Block.data(), 1, wanted, file.Handle);
        count.Add(file.Block.data(), got);
        if (got != wanted)
            return;
        left -= got;
    }
    std::array<char, MaxTokenLength> there{};
    if (std::fread(there.data(), 1, mark.foundLength, file.Handle) != mark.foundLength
        || !std::equal(there.begin(), there.begin() + static_cast<std::ptrdiff_t>(mark.foundLength),
                       mark.found.begin()))
        return;
    *mark.place = count.Place();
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
// of the list's end `reader` takes the plain triples that come; when it
// takes none, one triple is read the general way (block edges, signs, hex,
// errors). How the list ended and what error stopped it go into `details`,
// and their place is found before the text is closed. On an error the text
// is closed before the error leaves, so no handle and no pointer into the
// caller's bytes stays behind.
void ReadTriples(TGraph& graph, TLoadDetails& details, WholeTripleReader reader)
{
    TTextFile& file = graph.Source;
    TPlaceMark mark;
    try {
        while (!ListEnds(file, details, mark)) {
            if (StorePlainTriples(graph, reader) > 0)
                continue;
            const TNumber u = ReadNumber(file, details, mark);
            const TNumber v = ReadNumber(file, details, mark);
            const TNumber w = ReadNumber(file, details, mark);
            if (file.PendingError != 0)
                RaiseIoError(file.PendingError);
            StoreTriple(graph, u, v, w, details, mark);
            // A triple whose first number met the end of data is the end
            // triple (0, 0, 0), and it is the last.
            details.EndTriple = u.atEnd;
        }
    } catch (const GraphError& error) {
        if (error.Code() == ReadErrorCode) {
            // Reading stopped at the end of the bytes read so far.
            mark.Mark(details.ErrorPlace, OffsetOf(file, file.Next));
            details.SystemReason = std::strerror(file.SystemError);
        }
        FindPlace(file, mark);
        if (std::FILE* handle = DetachText(file))
            std::fclose(handle);
        throw;
    } catch (...) {
        if (std::FILE* handle = DetachText(file))
            std::fclose(handle);
        throw;
    }
    FindPlace(file, mark);
    graph.Weights[0][0] = NoEdge;
    graph.OrigWeights[0][0] = NoEdge;
    try {
        CloseText(file);
    } catch (const GraphError&) {
        details.SystemReason = std::strerror(file.SystemError);
        details.CloseFailed = true;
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

    // Puts back the cells no triple set, and counts those of [0][1..999]:
    // all of them, and those whose column's vertex is present.
    void Restore(TLoadDetails& details)
    {
        std::uint16_t unset = 0;
        std::uint16_t toPresent = 0;
        for (std::size_t c = 0; c < VertexLimit; ++c) {
            details.RowZeroSet[c] = m_graph.Weights[0][c] == m_graph.OrigWeights[0][c];
            if (!details.RowZeroSet[c]) {
                m_graph.Weights[0][c] = m_weights[c];
                m_graph.OrigWeights[0][c] = m_origWeights[c];
                unset = static_cast<std::uint16_t>(unset + (c != 0));
                toPresent = static_cast<std::uint16_t>(toPresent + (c != 0 && m_graph.Present[c]));
            }
        }
        details.UnsetRowZeroCells = unset;
        details.UnsetRowZeroToPresent = toPresent;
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
void ReadWithDetails(TGraph& graph, TLoadDetails& details, WholeTripleReader reader)
{
    const std::uint32_t edgesBefore = graph.EdgeCount;
    RowZeroMarks marks(graph);
    auto finish = [&] {
        marks.Restore(details);
        CountWhatWasStored(graph, edgesBefore, details);
    };
    try {
        ReadTriples(graph, details, reader);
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

// Opens the caller's bytes as the text, cut at the first Ctrl-Z.
void OpenBytes(TTextFile& file, std::string_view bytes)
{
    ResetText(file);
    file.Open = true;
    const std::size_t ctrlZ = bytes.find(CtrlZ);
    file.CtrlZ = ctrlZ != std::string_view::npos;
    file.Start = file.Next = bytes.data();
    file.End = bytes.data() + std::min(ctrlZ, bytes.size());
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
    file.Start = file.Next = file.End = file.Block.data();
    return true;
}

void LoadGraphWith(TGraph& graph, const TGraphSource& source, TLoadDetails& details, WholeTripleReader reader)
{
    details = TLoadDetails{};
    PrepareRecord(graph);
    if (source.Path) {
        graph.Opened = OpenForReading(graph.Source, source.Path, details);
    } else {
        OpenBytes(graph.Source, source.Bytes);
        graph.Opened = details.Opened = true;
    }
    ReadWithDetails(graph, details, reader);
}

void LoadGraph(TGraph& graph, const TGraphSource& source, TLoadDetails& details)
{
    LoadGraphWith(graph, source, details, ProgramReader);
}

void LoadGraph(TGraph& graph)
{
    TLoadDetails details;
    LoadGraph(graph, GraphFile(GraphFileName), details);
}
