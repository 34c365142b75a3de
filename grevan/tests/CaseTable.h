#pragma once
// Tables of cases for TEST_P: every row type starts with `const char* name`,
// which names the row's test and is what GoogleTest prints for the row.
//
//   namespace {
//   using grevan_test::PrintTo;
//   struct FooCase { const char* name; ... };
//   ...
//   INSTANTIATE_TEST_SUITE_P(Foo, FooTest, testing::ValuesIn(FooCases), grevan_test::RowName{});

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace grevan_test {

// clang-format off
template <typename Row>
concept NamedRow = requires(const Row& row) {
    { row.name } -> std::convertible_to<std::string_view>;
};
// clang-format on

// The test name of a row: its `name`.
struct RowName {
    template <NamedRow Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return info.param.name;
    }
};

// Prints a row as its name. A table's file brings it into its own
// namespace with `using grevan_test::PrintTo;`, where GoogleTest looks for
// it beside the row type.
template <NamedRow Row>
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

} // namespace grevan_test
