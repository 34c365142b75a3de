// The helpers for every platform; RunInChild is POSIX-only
// (TestSupportPosix.cpp).
#include "TestSupport.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace {

// This process's number: test processes that run side by side never share a
// folder.
int processNumber()
{
#ifdef _WIN32
    return ::_getpid();
#else
    return ::getpid();
#endif
}

} // namespace

void PrintTo(const Raised& raised, std::ostream* out)
{
    if (raised.code == 0)
        *out << "nothing raised";
    else
        *out << raised.code << " \"" << raised.message << '"';
}

void LoadBytes(TGraph& graph, std::string_view bytes)
{
    TLoadDetails details;
    LoadGraph(graph, GraphBytes(bytes), details);
}

void LoadFile(TGraph& graph, const char* path)
{
    TLoadDetails details;
    LoadGraph(graph, GraphFile(path), details);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps line feeds as given on Windows too, so the file holds exactly the bytes
    // passed in.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The previous folder is taken in the initializer list, before the body switches away from it.
WorkingFolder::WorkingFolder() : m_previous(std::filesystem::current_path())
{
    static std::atomic<int> serial{0};
    // The process number separates test programs running side by side, the serial the folders
    // within one: process 4711 makes grevan-test-4711-0, then grevan-test-4711-1.
    m_path = std::filesystem::temp_directory_path()
             / ("grevan-test-" + std::to_string(processNumber()) + "-" + std::to_string(serial++));
    // Process numbers are reused, so an earlier run may have left a folder of this name; its files
    // must not leak into this test.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
    std::filesystem::current_path(m_path);
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ignored;
    // Leaves the folder before removing it, since Windows refuses to delete a current directory.
    // The error_code overloads report failure without throwing out of the destructor.
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}
