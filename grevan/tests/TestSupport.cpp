#include "TestSupport.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

WorkingFolder::WorkingFolder()
    : m_previous(std::filesystem::current_path())
{
    static std::atomic<int> serial{0};
    m_path = std::filesystem::temp_directory_path()
        / ("grevan-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
    std::filesystem::current_path(m_path);
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}
