#pragma once
// Grevan's graph: the record `Graph` (1000 vertices, 8-bit weights, 255 no
// edge), its loader for "gm1000.08", the walk's three queries and the greedy
// walk with its total (the files: docs/grevan.md). Plain C++, static storage.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The weight meaning "no edge": every query takes such a cell as empty, also
// one a triple of the file set to 255.
inline constexpr std::uint8_t NoEdge = 255;

// Number of vertices; vertex numbers run from 0 to VertexLimit - 1.
inline constexpr std::uint16_t VertexLimit = 1000;

// The name the program reads its graph from, relative to the working folder.
inline constexpr const char* GraphFileName = "gm1000.08";

// Error codes of GraphError, numbered as the classic run-time I/O errors.
inline constexpr int ReadErrorCode = 100;        // the file could not be read
inline constexpr int NotOpenErrorCode = 104;     // the file is missing or not openable
inline constexpr int BadNumberErrorCode = 106;   // a number is not a valid integer
inline constexpr int VertexRangeErrorCode = 201; // a vertex number is not 0..999

// A failed load: its code and the short English message (no full stop).
class GraphError : public std::runtime_error {
public:
    GraphError(int code, const std::string& message);
    int Code() const noexcept { return m_code; }

private:
    int m_code;
};

// The text being read, a file in blocks or a byte buffer in place: Next..End
// is the unread part of the block Start..End, which ends at a Ctrl-Z (26);
// the offset of p is StartOffset + (p - Start).
struct TTextFile {
    std::FILE* Handle; // open file, or null for a byte buffer / closed
    bool Open;         // true while the text is open for reading
    bool Finished;     // no bytes beyond End: physical end, Ctrl-Z or read error
    bool CtrlZ;        // the data ended at a Ctrl-Z, which lies at End
    int PendingError;  // I/O error code waiting to be raised, 0 if none
    int SystemError;   // errno of a failed read or close, 0 if none
    const char* Start;
    const char* Next;
    const char* End;
    std::uint64_t StartOffset; // the offset of Start in the text
    std::array<char, 64 * 1024> Block;
};

using TWeightMatrix = std::array<std::array<std::uint8_t, VertexLimit>, VertexLimit>;

// The graph record; its storage must start all zero (the loader leaves row 0
// and column 0 alone).
struct TGraph {
    std::uint16_t VertexCount;             // set to 1000 by the loader, read by nobody
    std::uint32_t EdgeCount;               // triples stored so far; never reset by the loader
    TTextFile Source;                      // the file being read
    TWeightMatrix Weights;                 // working weights, [row][column]; the walk erases edges here
    TWeightMatrix OrigWeights;             // the weights as loaded; never changed after loading
    bool Failed;                           // set by a query asked about an absent vertex or a missing neighbour
    bool Opened;                           // outcome of opening the file
    std::array<bool, VertexLimit> Present; // vertex named by at least one stored triple
};

// The program's one graph record, all zero at start.
extern TGraph Graph;

// Why the graph file could not be opened.
enum class OpenRefusal : std::uint8_t {
    None,           // it was opened
    System,         // the system refused the open (missing, no permission, ...)
    Folder,         // the name is a folder's
    NotRegularFile, // a pipe, a device or a socket: not a file that ends
};

// How the list of triples ended.
enum class ListEnd : std::uint8_t {
    NotReached,     // the load stopped at an error first
    EndOfFile,      // the physical end of the file
    CtrlZ,          // a Ctrl-Z (26), which ends the data
    CarriageReturn, // a carriage return right after a weight
};

// A byte's line and column (both from 1); 0, 0 when there is none or the
// file no longer held the bytes when read again for the place.
struct TTextPlace {
    std::uint64_t Line = 0;
    std::uint64_t Column = 0;
    bool operator==(const TTextPlace&) const = default;
};

// A kind of conversion the reading makes without a word: how many triples
// it took, and the first one's place (its first number's), cell and number
// as read (the weight, or the vertex number that was wrapped).
struct TConversion {
    std::uint32_t Count = 0;
    TTextPlace Place;
    std::uint16_t U = 0;
    std::uint16_t V = 0;
    std::int32_t Read = 0;
};

// What a load leaves for FinishLoadDetails, which counts the overwrites
// and finds the first one's place after the timed part of a run.
struct TOverwritesDue {
    bool Due = false;                      // the count is still to be made
    bool WholeTripleReader = false;        // such a reader took part: the place needs a reading again
    bool EndOverwrites = false;            // the end triple set [0][0], which a triple had set
    bool CornerSet = false;                // a triple set [0][0]
    std::vector<std::size_t> NoEdgeCells;  // cells u * VertexLimit + v (1 <= u <= v) a triple set to NoEdge
    std::shared_ptr<std::FILE> SecondText; // a handle of its own on the file read; null for bytes
};

// What one load read and found, whether it succeeded or not.
struct TLoadDetails {
    bool Opened = false;
    OpenRefusal Refusal = OpenRefusal::None;
    std::string SystemReason; // the system's own words for a refused open or a failed read or close
    std::uint32_t Stored = 0; // triples this load stored, the end triple included
    ListEnd End = ListEnd::NotReached;
    TTextPlace EndPlace;     // the Ctrl-Z or the carriage return
    bool CrBeforeLf = false; // that carriage return is followed by a line feed
    bool EndTriple = false;  // blanks after the last weight made the reader store (0, 0, 0)
    std::uint16_t PresentCount = 0;
    std::vector<std::uint16_t> FirstAbsent;     // the smallest absent vertices, at most ten
    std::uint16_t UnsetRowZeroCells = 0;        // cells [0][1..999] that no triple of this load set
    std::uint16_t UnsetRowZeroToPresent = 0;    // of those, the cells whose column's vertex is present
    std::array<bool, VertexLimit> RowZeroSet{}; // [c]: a triple of this load set cell [0][c] (and [c][0])
    int Error = 0;                              // the GraphError's code; 0 when the load succeeded
    TTextPlace ErrorPlace;                      // 106, 201: the number's first byte; 100 in reading: where it stopped
    bool CloseFailed = false;                   // 100: the whole list was read, and closing the file failed
    std::string Token;                          // 106: the malformed number as read, its first 32 bytes
    std::uint64_t TokenLength = 0;
    std::int32_t Number = 0;     // 201: the vertex number as read
    bool CutByCr = false;        // after the carriage return that ended the list, more than blanks follow
    bool ByteOrderMark = false;  // 106: the malformed number is the file's first, and starts with EF BB BF
    TConversion ShortTriple;     // the end of data came in a triple: its missing numbers read 0
    TConversion WrappedWeight;   // a weight outside 0..255 kept its low 8 bits
    TConversion WrappedVertex;   // a vertex number outside 0..65535 kept its low 16 bits, below 1000
    TConversion OverwrittenEdge; // a triple set a cell an earlier triple of the load had set
    TOverwritesDue OverwritesDue;
};

// What a load reads: the file at Path, or Handle, or Bytes when both are null.
struct TGraphSource {
    const char* Path = nullptr;
    std::string_view Bytes;
    std::FILE* Handle = nullptr; // with no Path: an open file, read from where it stands, closed by the load
};

// The file at `path`, absolute or relative to the working folder.
inline TGraphSource GraphFile(const char* path)
{
    return {path, {}};
}

// `bytes` as the file's content, needed only during the load.
inline TGraphSource GraphBytes(std::string_view bytes)
{
    return {nullptr, bytes};
}

// Initialises graph and reads "gm1000.08" from the working folder into it
// (the reading rules: docs/grevan.md). Throws GraphError 104, 106, 201 or 100;
// triples stored before the error stay, and the file is closed either way.
void LoadGraph(TGraph& graph);

// As LoadGraph from source (bytes never raise 104 or 100), filling details
// whether it succeeds or raises.
void LoadGraph(TGraph& graph, const TGraphSource& source, TLoadDetails& details);

// As LoadGraph, but what only the details need is left for
// FinishLoadDetails, so that a timed run does not pay for it.
void LoadGraphForRun(TGraph& graph, const TGraphSource& source, TLoadDetails& details);

// Counts the overwrites of the load that filled details and finds the first
// one's place (the file through a handle the load kept, else `bytes`, the
// text it read); needs graph's OrigWeights as loaded. Does nothing twice.
void FinishLoadDetails(const TGraph& graph, TLoadDetails& details, std::string_view bytes = {});

// If v is present: the number of columns 1..999 of row v holding an edge (a
// loop counts, column 0 never does). Otherwise sets Failed and returns 0.
std::uint16_t Degree(TGraph& graph, std::uint16_t v);

// For a present v and k <= Degree(v): 0 for k = 0, else the column of row
// v's k-th edge from column 1; otherwise sets Failed and returns 0.
std::uint16_t NeighbourAt(TGraph& graph, std::uint16_t v, std::uint16_t k);

// If u and v are both present: Weights[u][v] (which may be NoEdge).
// Otherwise sets Failed and returns NoEdge.
std::uint8_t EdgeWeight(TGraph& graph, std::uint16_t u, std::uint16_t v);

// Why a walk stopped before its 999th step.
enum class WalkStop : std::uint8_t {
    None,            // all 999 steps made
    DeadEnd,         // the current vertex has no edge left
    AbsentVertex,    // the current vertex is named by no stored triple
    AbsentCandidate, // a neighbour whose weight is asked is named by no triple
};

// The way one walk went; its total is WalkLength.
struct TWalk {
    std::array<std::uint16_t, VertexLimit> Path; // Path[0] = 0; Path[i] = vertex reached by step i
    std::uint16_t Steps;                         // steps made: 999, or fewer when stopped
    WalkStop Stop;                               // why the walk stopped; None for a full walk
    std::uint16_t StopStep;                      // the step (1..999) whose query failed; 0 for a full walk
    std::uint16_t StopVertex;                    // the vertex the failed step started from
    std::uint16_t StopCandidate;                 // the absent neighbour (AbsentCandidate only)
};

// The last walk's total over OrigWeights (0 at start); 32 bits never wrap.
extern std::uint32_t WalkLength;

// Walks greedily from vertex 0 for 999 steps (lightest edge left, ties to
// the smaller vertex), erasing walked edges and setting WalkLength; stops with
// Failed set where the query-by-query walk would fail (rules: GrafWalk.cpp).
TWalk GreedyWalk(TGraph& graph);
