// The loader: the graph file's reading rules (written out in docs/grevan.md,
// "The graph file"); plain triples go to a whole-triple reader (GrafTriples.h),
// what the details need besides to GrafLoadDetails.h.
#include "GrafLoadDetails.h"
#include "GrafText.h"
#include "GrafTriples.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The reader LoadGraph uses (without SSE2, the scalar one).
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

// The first bytes of a token, kept for the details of a malformed one.
using TokenBytes = std::array<char, MaxTokenLength + 1>;

// A token from `start` that runs on into the next blocks, gathered: its
// length counted in full, only its first bytes kept in `token`.
std::uint64_t GatherToken(TTextFile& file, const char* start, TokenBytes& token)
{
    std::uint64_t length = 0;
    const char* p = start;
    for (;;) {
        for (; p != file.End && !IsBlank(*p); ++p) {
            if (length < token.size())
                token[length] = *p;
            ++length;
        }
        file.Next = p;
        if (p != file.End || !Refill(file))
            return length;
        p = file.Next;
    }
}

// A malformed token at offset `at` makes 106 the pending error, unless an
// earlier error is pending; then its first bytes and length go into the
// details, and its offset is marked.
void NoteBadToken(TTextFile& file, std::uint64_t at, std::string_view first, std::uint64_t length,
                  TLoadDetails& details, TPlaceMark& mark)
{
    if (file.PendingError != 0)
        return;
    file.PendingError = BadNumberErrorCode;
    details.ByteOrderMark = at == 0 && first.starts_with("\xEF\xBB\xBF");
    details.Token.assign(first);
    details.TokenLength = length;
    mark.Mark(details.ErrorPlace, at, details.Token);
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
    // (Only the first `length` bytes of the token are ever read.)
    TokenBytes token;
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
        length = GatherToken(file, start, token);
        valid = length <= MaxTokenLength && ParseToken(token.data(), token.data() + length, number.value);
    }
    if (!valid) {
        number.value = 0;
        NoteBadToken(file, number.at, std::string_view(token.data(), std::min<std::size_t>(length, MaxTokenLength)),
                     length, details, mark);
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

// After that carriage return: whether anything but blanks follows, which
// the list's end then cuts off (also when reading on fails, as it may).
bool MoreThanBlanksFollow(TTextFile& file)
{
    for (; !AtEndOfData(file); ++file.Next) {
        if (!IsBlank(*file.Next))
            return true;
    }
    return file.PendingError != 0;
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
    details.CutByCr = MoreThanBlanksFollow(file);
    return true;
}

[[noreturn]] void RaiseVertexRange(const TNumber& vertex, TLoadDetails& details, TPlaceMark& mark)
{
    mark.Mark(details.ErrorPlace, vertex.at, std::string_view(&vertex.first, 1));
    details.Number = vertex.value;
    throw GraphError(VertexRangeErrorCode, "Vertex number out of range: " + std::to_string(vertex.value));
}

void StoreTriple(TGraph& graph, const TNumber& first, const TNumber& second, const TNumber& weight,
                 TLoadDetails& details, TPlaceMark& mark, ConversionMarks& conversions)
{
    // Vertex numbers keep their low 16 bits; one outside 0..999 would land
    // outside the matrices, so the triple is refused and nothing is written.
    const auto u = static_cast<std::uint16_t>(first.value);
    const auto v = static_cast<std::uint16_t>(second.value);
    if (u >= VertexLimit)
        RaiseVertexRange(first, details, mark);
    if (v >= VertexLimit)
        RaiseVertexRange(second, details, mark);
    const bool cutShort = !first.atEnd && weight.atEnd;
    conversions.Note(graph, {{first.value, second.value, weight.value}, first.at, first.first, cutShort, first.atEnd},
                     u, v);
    StoreCells(graph, u, v, static_cast<std::uint8_t>(weight.value));
    conversions.Stored(graph, u, v);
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
// errors, what the details tell of). How the list ended and what error
// stopped it go into `details`, their place found before the text is
// closed; on an error too, so no handle or pointer into bytes stays behind.
void ReadTriples(TGraph& graph, TLoadDetails& details, WholeTripleReader reader, ConversionMarks& conversions)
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
            StoreTriple(graph, u, v, w, details, mark, conversions);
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
        conversions.FindPlaces(file);
        if (std::FILE* handle = DetachText(file))
            std::fclose(handle);
        throw;
    } catch (...) {
        if (std::FILE* handle = DetachText(file))
            std::fclose(handle);
        throw;
    }
    FindPlace(file, mark);
    conversions.ListRead(graph, file);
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

// Reads the opened (or not opened) text into the prepared record.
void ReadWithDetails(TGraph& graph, TLoadDetails& details, WholeTripleReader reader, bool toFirstOverwrite)
{
    const std::uint32_t edgesBefore = graph.EdgeCount;
    RowZeroMarks marks(graph);
    ConversionMarks conversions(details, toFirstOverwrite);
    auto finish = [&] {
        marks.Restore(details);
        CountWhatWasStored(graph, edgesBefore, details);
        conversions.Finish(reader != nullptr);
    };
    try {
        ReadTriples(graph, details, reader, conversions);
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

// The load without finishing its details.
void LoadForRun(TGraph& graph, const TGraphSource& source, TLoadDetails& details, WholeTripleReader reader,
                bool toFirstOverwrite)
{
    details = TLoadDetails{};
    PrepareRecord(graph);
    graph.Opened = OpenSource(graph.Source, source, details, reader && !toFirstOverwrite);
    ReadWithDetails(graph, details, reader, toFirstOverwrite);
}

} // namespace

void LoadGraphWith(TGraph& graph, const TGraphSource& source, TLoadDetails& details, WholeTripleReader reader,
                   bool toFirstOverwrite)
{
    try {
        LoadForRun(graph, source, details, reader, toFirstOverwrite);
    } catch (...) {
        FinishLoadDetails(graph, details, source.Bytes);
        throw;
    }
    FinishLoadDetails(graph, details, source.Bytes);
}

void LoadGraphForRun(TGraph& graph, const TGraphSource& source, TLoadDetails& details)
{
    LoadForRun(graph, source, details, ProgramReader, false);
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
