// Grevan's command line: which mode, which graph file, what goes on to Qt
// and the desktop start.
#include "GrevanCommand.h"

#include "CaseTable.h"

#include <gtest/gtest.h>

namespace {

using grevan_test::PrintTo;

using Mode = TGrevanCommand::Mode;

// One row of the table. The rows fill it by position, so a new field belongs at the end, or every
// row has to change with it. How much of a row is checked depends on its mode: Window compares
// files and rest, Print only files, Help and Error neither, which is why those rows leave both
// empty.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments; // after the program's path
    Mode mode;
    // In the order given. The "--" mark itself is in neither list: "--print a -- -b" expects "a"
    // and "-b".
    std::vector<std::string> files;
    std::vector<std::string> rest; // after the program's path
};

// clang-format off
const CommandCase CommandCases[] = {
    {"Nothing", {}, Mode::Window, {}, {}},
    {"AFile", {"graf.txt"}, Mode::Window, {"graf.txt"}, {}},
    {"FolderThenFile", {"--folder", "F", "graf.txt"}, Mode::Window, {"graf.txt"}, {"--folder", "F"}},
    {"MenuEntryWithAFile", {"--folder", "--", "/home/a/g.txt"}, Mode::Window, {"/home/a/g.txt"}, {"--folder"}},
    {"MenuEntryWithoutAFile", {"--folder", "--"}, Mode::Window, {}, {"--folder"}},
    {"FileNamedLikeAnOption", {"--", "-g"}, Mode::Window, {"-g"}, {}},
    {"QtOptionsKeepTheirValues", {"-platform", "offscreen", "g"}, Mode::Window, {"g"}, {"-platform", "offscreen"}},
    {"QtOptionsWithTwoDashes", {"--platform", "offscreen", "--style", "Fusion", "--stylesheet", "s.qss",
                                "--qwindowgeometry", "9x9", "g"}, Mode::Window, {"g"},
                               {"--platform", "offscreen", "--style", "Fusion", "--stylesheet", "s.qss",
                                "--qwindowgeometry", "9x9"}},
    {"EveryQtOptionSpelledEitherWay", {"-platformpluginpath", "a", "--platformtheme", "b", "-plugin", "c",
                                       "--qwindowicon", "d", "-qwindowtitle", "e", "--display", "f", "-geometry",
                                       "h", "--session", "i", "-name", "j", "--title", "k", "g"},
     Mode::Window, {"g"}, {"-platformpluginpath", "a", "--platformtheme", "b", "-plugin", "c", "--qwindowicon", "d",
                           "-qwindowtitle", "e", "--display", "f", "-geometry", "h", "--session", "i", "-name", "j",
                           "--title", "k"}},
    {"UnknownOptionsGoOn", {"--bogus", "g"}, Mode::Window, {"g"}, {"--bogus"}},
    {"TwoFiles", {"a", "b"}, Mode::Error, {}, {}},
    {"EmptyFile", {""}, Mode::Error, {}, {}},
    {"Help", {"g", "--help"}, Mode::Help, {}, {}},
    {"ShortHelp", {"-h"}, Mode::Help, {}, {}},
    {"HelpAfterTheFileMark", {"--", "--help"}, Mode::Window, {"--help"}, {}},
    {"Print", {"--print", "a", "b"}, Mode::Print, {"a", "b"}, {}},
    {"PrintFilesLikeOptions", {"--print", "a", "--", "-b"}, Mode::Print, {"a", "-b"}, {}},
    {"PrintNothing", {"--print"}, Mode::Error, {}, {}},
    {"PrintWithAnOption", {"--print", "--folder", "a"}, Mode::Error, {}, {}},
    {"PrintNotFirst", {"a", "--print"}, Mode::Window, {"a"}, {"--print"}},
};
// clang-format on

class GrevanCommandLine : public testing::TestWithParam<CommandCase> {};

// Rebuilds the row's command line as main would get it, then checks less and less of the result as
// the mode allows.
TEST_P(GrevanCommandLine, ModeFilesAndTheRest)
{
    const CommandCase& c = GetParam();
    std::vector<std::string> strings{"grevan"};
    strings.insert(strings.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings' own buffers, so the loop takes references, and the
    // vector of strings must not grow or change from here on.
    for (std::string& s : strings)
        argv.push_back(s.data());
    // As in main, a null follows the last argument and is not counted: the row "Nothing" passes a
    // count of 1 with two entries in argv.
    argv.push_back(nullptr);
    const TGrevanCommand command = ReadGrevanCommand(static_cast<int>(strings.size()), argv.data());
    EXPECT_EQ(command.mode, c.mode);
    // The message's wording is left open; it only has to be there.
    if (c.mode == Mode::Error) {
        EXPECT_FALSE(command.error.empty());
        return;
    }
    if (c.mode == Mode::Help)
        return;
    EXPECT_EQ(command.files, c.files);
    if (c.mode != Mode::Window)
        return;
    // Stops here on an empty list, where front() and back() would be undefined.
    ASSERT_FALSE(command.rest.empty());
    // Compares pointers, not letters: the first entry has to be the very argv[0] passed in.
    EXPECT_EQ(command.rest.front(), argv[0]);
    EXPECT_EQ(command.rest.back(), nullptr);
    // Cuts off the program's path and the closing null, which no string can be made from. For
    // "--folder F graf.txt" four entries leave "--folder" and "F"; for "Nothing" two entries leave
    // none.
    const std::vector<std::string> rest(command.rest.begin() + 1, command.rest.end() - 1);
    EXPECT_EQ(rest, c.rest);
}

INSTANTIATE_TEST_SUITE_P(Grevan, GrevanCommandLine, testing::ValuesIn(CommandCases), grevan_test::RowName{});

} // namespace
