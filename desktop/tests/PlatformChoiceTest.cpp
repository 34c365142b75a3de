// ChoosePlatform: X first, Wayland where X cannot be reached, unless the
// user named a platform. Each case sets QT_QPA_PLATFORM as it stands before
// the call and puts back what the process had.
#include "PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A row prints as its name, so that no test name carries the row's bytes.
using case_table::PrintTo;

// Feeds ChoosePlatform a table of starting states and checks what it leaves in QT_QPA_PLATFORM.
// The fixture saves the variable, the test body sets it from the case, builds an argument list,
// makes the call and reads the variable back, and TearDown restores it. Set serves both ends, with
// std::nullopt meaning unset, which is kept apart from set but empty.
struct PlatformCase {
    const char* name;
    std::optional<QByteArray> before; // std::nullopt: not set
    std::vector<std::string> arguments;
    std::optional<QByteArray> after;
};

// clang-format off
const PlatformCase PlatformCases[] = {
    {.name = "NothingChosen", .before = std::nullopt, .arguments = {}, .after = "xcb;wayland"},
    {.name = "SetButEmpty", .before = "", .arguments = {}, .after = "xcb;wayland"},
    {.name = "ProgramOptionsOnly", .before = std::nullopt, .arguments = {"--folder", "/tmp/x"}, .after = "xcb;wayland"},
    {.name = "UserChoseWayland", .before = "wayland", .arguments = {}, .after = "wayland"},
    {.name = "UserChoseOffscreen", .before = "offscreen", .arguments = {"--folder"}, .after = "offscreen"},
    {.name = "PlatformArgument", .before = std::nullopt, .arguments = {"-platform", "wayland"}, .after = std::nullopt},
    {.name = "PlatformArgumentWithTwoDashes", .before = std::nullopt, .arguments = {"--folder", "--platform", "offscreen"}, .after = std::nullopt},
    {.name = "PlatformArgumentAndVariable", .before = "xcb", .arguments = {"-platform", "wayland"}, .after = "xcb"},
};
// clang-format on

class PlatformChoiceTable : public testing::TestWithParam<PlatformCase> {
protected:
    void SetUp() override
    {
        // qgetenv gives an empty array for an unset variable too, so only this check lets TearDown
        // unset it again instead of leaving it empty.
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            m_saved = qgetenv("QT_QPA_PLATFORM");
    }
    void TearDown() override { Set(m_saved); }
    static void Set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv("QT_QPA_PLATFORM", *value);
        else
            qunsetenv("QT_QPA_PLATFORM");
    }

private:
    std::optional<QByteArray> m_saved;
};

TEST_P(PlatformChoiceTable, AsksForXFirstUnlessTheUserChose)
{
    const PlatformCase& c = GetParam();
    Set(c.before);
    std::vector<std::string> words = {"program"};
    words.insert(words.end(), c.arguments.begin(), c.arguments.end());
    // These pointers lead into the strings of words, so words must not change from here until the
    // call is over.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // As in main, argv ends with a null that argc leaves out: for "--folder /tmp/x" argc is 3 and
    // argv holds 4 entries.
    argv.push_back(nullptr);

    ChoosePlatform(int(words.size()), argv.data());

    const std::optional<QByteArray> after =
        qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? std::optional(qgetenv("QT_QPA_PLATFORM")) : std::nullopt;
    EXPECT_EQ(after.value_or("(not set)").toStdString(), c.after.value_or("(not set)").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Choices, PlatformChoiceTable, testing::ValuesIn(PlatformCases), case_table::RowName{});

} // namespace
