// The loader where only POSIX can show it: a read that fails after the open
// (/proc/self/mem).
#include "Graf.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

TEST(LoadGraphFile, ReadFailureRaisesIoError100)
{
    // Reading /proc/self/mem at offset 0 fails with an I/O error.
    WorkingFolder folder;
    std::error_code error;
    std::filesystem::create_symlink("/proc/self/mem", GraphFileName, error);
    if (error || !std::filesystem::exists(GraphFileName))
        GTEST_SKIP() << "no /proc/self/mem here, so there is no file whose reading fails after it opened";
    auto graph = FreshGraph();
    EXPECT_EQ(RaisedBy([&] { LoadGraph(*graph); }), (Raised{ReadErrorCode, "I/O error 100"}));
    EXPECT_TRUE(graph->Opened);
    EXPECT_EQ(graph->EdgeCount, 0u);
}

} // namespace
