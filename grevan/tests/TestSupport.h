#pragma once
// Helpers of Grevan's core tests: fresh graph records, graph texts built from
// triples, loads and what they raise, the whole-triple readers by name, a
// temporary working folder, and children forked to run as the unprivileged
// user.

#include "Graf.h"
#include "GrafTriples.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

// A zeroed graph record on the heap (it is about 2 MB).
inline std::unique_ptr<TGraph> FreshGraph()
{
    return std::make_unique<TGraph>();
}

// Appends the line "u v w\n".
inline void AddTriple(std::string& text, long long u, long long v, long long w)
{
    text += std::to_string(u) + ' ' + std::to_string(v) + ' ' + std::to_string(w) + '\n';
}

// What a load raised: nothing (code 0), or a GraphError's code and message.
struct Raised {
    int code = 0;
    std::string message;
    bool operator==(const Raised&) const = default;
};
void PrintTo(const Raised& raised, std::ostream* out);

inline const Raised NotOpen{NotOpenErrorCode, "I/O error 104"};
inline const Raised InvalidNumber{BadNumberErrorCode, "Invalid numeric input"};
inline Raised VertexOutOfRange(long long number)
{
    return {VertexRangeErrorCode, "Vertex number out of range: " + std::to_string(number)};
}

// Runs `load` and returns the GraphError it raised, if any.
template <typename Load>
Raised RaisedBy(Load load)
{
    try {
        load();
    } catch (const GraphError& e) {
        return {e.Code(), e.what()};
    }
    return {};
}

// Loads `bytes`, or the file at `path`, as the program does (LoadGraph with
// its reader), leaving the details aside.
void LoadBytes(TGraph& graph, std::string_view bytes);
void LoadFile(TGraph& graph, const char* path);

// The triples the whole-triple readers of EveryReader have taken since the
// test program started.
inline std::uint64_t WholeTriplesTaken = 0;

// `Reader`, counting what it takes in WholeTriplesTaken.
template <WholeTripleReader Reader>
std::uint32_t Counted(TGraph& graph, const char*& cursor, const char* end)
{
    const std::uint32_t taken = Reader(graph, cursor, end);
    WholeTriplesTaken += taken;
    return taken;
}

// A way for LoadGraphWith to take the plain triples, by name.
struct TestReader {
    const char* name;
    WholeTripleReader reader; // null: the general reader reads every triple
};

// Every whole-triple reader the loader can use, the general reader alone first.
inline constexpr TestReader EveryReader[] = {
    {"general reader only", nullptr},
    {"scalar whole-triple reader", &Counted<&StorePlainTriplesScalar>},
    {"SSE2 whole-triple reader", &Counted<&StorePlainTriplesSse2>},
};

// Writes `bytes` to `path`, replacing it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh empty folder that is the working folder while the object lives;
// the previous working folder comes back and the folder is removed after.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// splitmix64, for reproducible test graphs.
struct TestRandom {
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1
    unsigned Below(unsigned bound) { return static_cast<unsigned>(((Next() >> 32) * bound) >> 32); }
};

// Who a forked child runs as: this process's user, or the unprivileged
// user 65534, so that permission bits apply even to root.
enum class Who { Me, Nobody };

// How a forked child ended.
struct ChildEnd {
    bool refused = false; // it could not become the unprivileged user
    std::string failure;  // why it did not bring its report, empty when it did
};

// POSIX only (TestSupportPosix.cpp, over testing/ForkedChild.h): forks a
// child that runs as `who`, has `limitSeconds` before an alarm ends it, and
// calls `work`, which fills the `size` bytes at `report`; they come back
// through a pipe.
ChildEnd RunInChild(Who who, unsigned limitSeconds, void* report, std::size_t size,
                    const std::function<void(void*)>& work);

template <typename Report>
ChildEnd RunInChild(Who who, unsigned limitSeconds, Report& report, const std::function<void(Report&)>& work)
{
    static_assert(std::is_trivially_copyable_v<Report>, "the report crosses a pipe as bytes");
    return RunInChild(who, limitSeconds, &report, sizeof report,
                      [&work](void* bytes) { work(*static_cast<Report*>(bytes)); });
}
