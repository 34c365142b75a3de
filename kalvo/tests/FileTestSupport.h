#pragma once
// What the tests of the distribution files share: reading and writing whole
// files, the names in a folder, the message a write fails with, and a fresh
// folder per test. Plain C++, for every platform the core is built for.

#include "FileReplace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace kalvo_test {

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The names in folder, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The message of the FileWriteError that call throws, or "<no error>".
inline std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const FileWriteError& e) {
        return e.what();
    }
    return "<no error>";
}

inline const std::string AccessDenied = "Access denied";
inline const std::string NoError = "<no error>";

// A fresh, empty folder per test under the system's temporary folder,
// removed afterwards with everything in it, read-only files included.
class FreshFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && m_folder.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("kalvo-files-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
                m_folder = candidate;
        }
        ASSERT_FALSE(m_folder.empty()) << "no fresh folder under " << base;
    }
    void TearDown() override
    {
        if (m_folder.empty())
            return;
        std::error_code ignored;
        using std::filesystem::perms;
        std::filesystem::permissions(m_folder, perms::owner_all, std::filesystem::perm_options::add, ignored);
        // Windows will not remove a read-only file.
        for (auto it = std::filesystem::recursive_directory_iterator(m_folder, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (!it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), perms::owner_all, std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(m_folder, ignored);
    }

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace kalvo_test
