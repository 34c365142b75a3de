#include "GrafLoadDetails.h"

#include "GrafPlatform.h"
#include "GrafTriples.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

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

std::size_t CellIndex(std::uint16_t u, std::uint16_t v)
{
    return std::size_t{std::min(u, v)} * VertexLimit + std::max(u, v);
}

} // namespace

// Whether a triple of this load has set cell u, v: row 0's by RowZeroMarks'
// marks, the others by holding an edge or having been set to NoEdge.
bool ConversionMarks::SetBefore(const TGraph& graph, std::uint16_t u, std::uint16_t v) const
{
    if (u == 0 || v == 0)
        return graph.Weights[0][u + v] == graph.OrigWeights[0][u + v];
    return graph.OrigWeights[u][v] != NoEdge || (!m_inNoEdgeCells.empty() && m_inNoEdgeCells[CellIndex(u, v)]);
}

void ConversionMarks::Note(const TGraph& graph, const TReadTriple& triple, std::uint16_t u, std::uint16_t v)
{
    const std::int32_t weight = triple.Read[2];
    const bool wrappedVertex = triple.Read[0] != u || triple.Read[1] != v;
    // The end triple sets [0][0], which the load gives NoEdge at its end.
    const bool setBefore = SetBefore(graph, u, v);
    m_endOverwrites = m_endOverwrites || (triple.EndTriple && setBefore);
    const bool overwrites = !triple.EndTriple && setBefore;
    const std::pair<bool, TConversion*> kinds[] = {
        {triple.CutShort, &m_details.ShortTriple},
        {weight < 0 || weight > 255, &m_details.WrappedWeight},
        {wrappedVertex, &m_details.WrappedVertex},
        {overwrites, &m_details.OverwrittenEdge},
    };
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        TConversion& kind = *kinds[k].second;
        if (!kinds[k].first || kind.Count++ > 0)
            continue;
        kind.U = u;
        kind.V = v;
        kind.Read = k == 2 ? (triple.Read[0] != u ? triple.Read[0] : triple.Read[1]) : weight;
        m_marks[k].Mark(kind.Place, triple.At, std::string_view(&triple.First, 1));
    }
    if (overwrites && m_toFirstOverwrite)
        throw GraphError(0, "the first overwrite");
}

void ConversionMarks::Stored(const TGraph& graph, std::uint16_t u, std::uint16_t v)
{
    if (u == 0 || v == 0 || graph.OrigWeights[u][v] != NoEdge)
        return;
    if (m_inNoEdgeCells.empty())
        m_inNoEdgeCells.resize(std::size_t{VertexLimit} * VertexLimit);
    if (!m_inNoEdgeCells[CellIndex(u, v)])
        m_noEdgeCells.push_back(CellIndex(u, v));
    m_inNoEdgeCells[CellIndex(u, v)] = true;
}

void ConversionMarks::Finish(bool wholeTripleReader)
{
    if (m_toFirstOverwrite)
        return;
    TOverwritesDue& due = m_details.OverwritesDue;
    due.Due = true;
    due.WholeTripleReader = wholeTripleReader;
    due.EndOverwrites = m_endOverwrites;
    due.CornerSet = m_cornerSet.value_or(m_details.RowZeroSet[0]);
    due.NoEdgeCells = std::move(m_noEdgeCells);
}

namespace {

// The cells the load's triples set: those of rows 1..999 on and right of
// the diagonal that hold an edge in OrigWeights, which the walk leaves alone
// (counted in chunks of a fixed length, which the compilers turn into vector
// compares), or were set to NoEdge and hold it still, and those of row 0 as
// the load told them.
std::uint32_t CellsSet(const TGraph& graph, const TLoadDetails& details)
{
    constexpr std::size_t Chunk = 128;
    std::uint32_t cells = 0;
    for (std::size_t u = 1; u < VertexLimit; ++u) {
        const std::uint8_t* p = graph.OrigWeights[u].data() + u;
        const std::size_t size = VertexLimit - u;
        std::size_t i = 0;
        for (; size - i >= Chunk; i += Chunk) {
            unsigned char inChunk = 0;
            for (std::size_t k = 0; k < Chunk; ++k)
                inChunk = static_cast<unsigned char>(inChunk + (p[i + k] != NoEdge));
            cells += inChunk;
        }
        for (; i < size; ++i)
            cells += p[i] != NoEdge;
    }
    for (const std::size_t cell : details.OverwritesDue.NoEdgeCells)
        cells += graph.OrigWeights[cell / VertexLimit][cell % VertexLimit] == NoEdge;
    for (std::size_t c = 1; c < VertexLimit; ++c)
        cells += details.RowZeroSet[c];
    return cells + details.OverwritesDue.CornerSet;
}

// The text read again: a fresh handle on the file from its start (null
// when there is none), else the bytes.
std::FILE* FileFromStart(const TOverwritesDue& due)
{
    std::FILE* handle = due.SecondText ? SecondHandle(due.SecondText.get()) : nullptr;
    if (handle && std::fseek(handle, 0, SEEK_SET) != 0) {
        std::fclose(handle);
        return nullptr;
    }
    return handle;
}

// The general reader alone, on a record of its own, sees every triple up
// to the first overwrite, where it stops; its place is taken where that
// reading found one before as many triples as the load stored (else the
// text changed since, and the place is unknown).
void FindFirstOverwrite(TLoadDetails& details, std::string_view bytes)
{
    TConversion& first = details.OverwrittenEdge;
    first.Place = TTextPlace{};
    TGraphSource source = GraphBytes(bytes);
    if (details.OverwritesDue.SecondText) {
        source.Handle = FileFromStart(details.OverwritesDue);
        if (!source.Handle)
            return;
    }
    const auto scratch = std::make_unique<TGraph>();
    TLoadDetails again;
    try {
        LoadGraphWith(*scratch, source, again, nullptr, true);
    } catch (const GraphError&) {
        // Code 0 at the first overwrite; another error ends it too.
    }
    if (again.Error == 0 && again.OverwrittenEdge.Count == 1 && again.Stored < details.Stored) {
        first.Place = again.OverwrittenEdge.Place;
        first.U = again.OverwrittenEdge.U;
        first.V = again.OverwrittenEdge.V;
    }
}

} // namespace

void FinishLoadDetails(const TGraph& graph, TLoadDetails& details, std::string_view bytes)
{
    TOverwritesDue& due = details.OverwritesDue;
    if (!due.Due)
        return;
    due.Due = false;
    details.OverwrittenEdge.Count = details.Stored - CellsSet(graph, details) - (due.EndOverwrites ? 1u : 0u);
    if (details.OverwrittenEdge.Count > 0 && due.WholeTripleReader)
        FindFirstOverwrite(details, bytes);
    due.NoEdgeCells = {};
    due.SecondText.reset();
}

void ConversionMarks::ListRead(const TGraph& graph, TTextFile& file)
{
    FindPlaces(file);
    m_cornerSet = graph.Weights[0][0] == graph.OrigWeights[0][0];
}

void ConversionMarks::FindPlaces(TTextFile& file)
{
    for (const TPlaceMark& mark : m_marks)
        FindPlace(file, mark);
}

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

// Which cells of row 0 the triples of a load set, told without a look in
// the reading itself: before it, row 0 of Weights and of OrigWeights are
// given different marks; every triple writes the same weight into both, so
// afterwards a cell where the two still differ was set by no triple, and
// gets back what it held. Rows and column 0 are left as they were, as the
// load leaves them.
RowZeroMarks::RowZeroMarks(TGraph& graph)
    : m_graph(graph), m_weights(graph.Weights[0]), m_origWeights(graph.OrigWeights[0])
{
    graph.Weights[0].fill(0);
    graph.OrigWeights[0].fill(1);
}

// Puts back the cells no triple set, and counts those of [0][1..999]: all of
// them, and those whose column's vertex is present.
void RowZeroMarks::Restore(TLoadDetails& details)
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
