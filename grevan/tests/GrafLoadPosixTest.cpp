// The loader where only POSIX can show it: a read that fails after the open
// (/proc/self/mem), and a graph file changed while it is being loaded (a
// file renamed over it, which Windows refuses while the file is open).
#include "CaseTable.h"
#include "Graf.h"
#include "GrafTriples.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

namespace {

using grevan_test::PrintTo;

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

// What a test does to the graph file while a load reads it, once.
std::function<void()> ChangeDuringLoad;

// The SSE2 reader, which first changes the file. It is called once the
// loader has read the file's first block, which holds every small file whole.
std::uint32_t ReaderThatChangesTheFile(TGraph& graph, const char*& cursor, const char* end)
{
    if (ChangeDuringLoad)
        std::exchange(ChangeDuringLoad, nullptr)();
    return StorePlainTriplesSse2(graph, cursor, end);
}

// Writes over the graph file's bytes in place: the same file, other content.
void Rewrite(const std::string& bytes)
{
    std::FILE* file = std::fopen(GraphFileName, "r+b");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    ASSERT_EQ(std::fclose(file), 0);
}

struct ChangedFileCase {
    const char* name;
    std::string bytes;
    void (*change)();
    Raised raised{};
    TTextPlace end{};   // the place of the carriage return or the Ctrl-Z that ended the list
    TTextPlace error{}; // the place of the error
};

// The places the details give are counted in the file the load read, read
// again through the handle the load still holds: a file renamed over its
// name changes nothing, and a file changed in place gives its place only
// where it still holds the bytes the load found.
// clang-format off
const ChangedFileCase ChangedFileCases[] = {
    {.name = "CarriageReturnAfterTheFileWasEmptied", .bytes = "1 2 5\n2 3 7\r\n",
     .change = [] { std::filesystem::resize_file(GraphFileName, 0); }},
    {.name = "CtrlZAfterTheFileWasCutShort", .bytes = "1 2 5\n2 3 7\x1a" "5 6 7\n",
     .change = [] { std::filesystem::resize_file(GraphFileName, 11); }},
    {.name = "BadNumberRewrittenInPlace", .bytes = "1 2 5\n3 q 4\n", .change = [] { Rewrite("1 2 5\n3 7 4\n"); },
     .raised = InvalidNumber},
    {.name = "VertexRewrittenInPlace", .bytes = "1 2 5\n3 1000 4\n", .change = [] { Rewrite("1 2 5\n3 2000 4\n"); },
     .raised = VertexOutOfRange(1000)},
    // The bad number still stands where the load found it, now on the first
    // line: the place is told in the file as it stands.
    {.name = "LineFeedsRewrittenAsSpaces", .bytes = "1 2 5\n3 q 4\n", .change = [] { Rewrite("1 2 5 3 q 4\n"); },
     .raised = InvalidNumber, .error = {1, 9}},
    {.name = "AnotherFileRenamedOverIt", .bytes = "1 2 5\n3 q 4\n",
     .change = [] {
         WriteBytes("other", "\n\n\n\n\n\n\n\n\n\n\n\n");
         std::filesystem::rename("other", GraphFileName);
     },
     .raised = InvalidNumber, .error = {2, 3}},
    {.name = "CarriageReturnAfterAnotherFileWasRenamedOverIt", .bytes = "1 2 5\n2 3 7\r\n",
     .change = [] {
         WriteBytes("other", "");
         std::filesystem::rename("other", GraphFileName);
     },
     .end = {2, 6}},
};
// clang-format on

class ChangedGraphFile : public testing::TestWithParam<ChangedFileCase> {};

TEST_P(ChangedGraphFile, PlacesStayHonest)
{
    const ChangedFileCase& c = GetParam();
    WorkingFolder folder;
    WriteBytes(GraphFileName, c.bytes);
    ChangeDuringLoad = c.change;
    auto graph = FreshGraph();
    TLoadDetails details;
    EXPECT_EQ(RaisedBy([&] { LoadGraphWith(*graph, GraphFile(GraphFileName), details, &ReaderThatChangesTheFile); }),
              c.raised);
    EXPECT_FALSE(ChangeDuringLoad) << "the file was not changed during the load";
    EXPECT_EQ(details.EndPlace, c.end);
    EXPECT_EQ(details.ErrorPlace, c.error);
    // The rest of the details are the load's own, whatever became of the file.
    EXPECT_EQ(details.End == ListEnd::NotReached, c.raised.code != 0);
    EXPECT_EQ(details.Stored, c.raised.code != 0 ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(LoadGraphFile, ChangedGraphFile, testing::ValuesIn(ChangedFileCases), grevan_test::RowName{});

struct FinishCase {
    const char* name;
    void (*change)(); // done to the file between the load and the finishing
    TTextPlace first; // the first overwrite's place then
};

// A file listing each edge both ways: the timed load counts no overwrite
// and finds no place; the finishing does, in the file the load read, which
// a file renamed over its name does not change and emptying it does.
const FinishCase FinishCases[] = {
    {.name = "FileUnchanged", .change = [] {}, .first = {3, 1}},
    {.name = "AnotherFileRenamedOverIt",
     .change =
         [] {
             WriteBytes("other", "1 2 5\n1 2 5\n");
             std::filesystem::rename("other", GraphFileName);
         },
     .first = {3, 1}},
    {.name = "FileEmptied", .change = [] { std::filesystem::resize_file(GraphFileName, 0); }, .first = {}},
};

class FinishedLoadDetails : public testing::TestWithParam<FinishCase> {};

TEST_P(FinishedLoadDetails, OverwritesAreCountedOnlyWhenFinishing)
{
    WorkingFolder folder;
    WriteBytes(GraphFileName, "1 2 5\n3 4 6\n2 1 5\n4 3 6\n0 5 3\n5 0 3\n");
    auto graph = FreshGraph();
    TLoadDetails details;
    LoadGraphForRun(*graph, GraphFile(GraphFileName), details);
    EXPECT_EQ(details.OverwrittenEdge.Count, 0u);
    EXPECT_EQ(details.OverwrittenEdge.Place, TTextPlace{});
    GetParam().change();
    // The walk erases edges of Weights, row 0's too; the finishing reads none of them.
    for (auto& row : graph->Weights)
        row.fill(NoEdge);
    FinishLoadDetails(*graph, details);
    EXPECT_EQ(details.OverwrittenEdge.Count, 3u);
    EXPECT_EQ(details.OverwrittenEdge.Place, GetParam().first);
    FinishLoadDetails(*graph, details);
    EXPECT_EQ(details.OverwrittenEdge.Count, 3u) << "finishing twice changes nothing";
}

INSTANTIATE_TEST_SUITE_P(LoadGraphFile, FinishedLoadDetails, testing::ValuesIn(FinishCases), grevan_test::RowName{});

} // namespace
