#pragma once
// Helpers of Grevan's core tests: fresh graph records, graph texts built from
// triples, and a temporary working folder.

#include "Graf.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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
