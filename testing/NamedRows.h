#pragma once
// Tables of cases for TEST_P whose rows carry a `name`, which names each
// row's test and is what GoogleTest prints for the row. A table's file takes
// the printer in with `using case_table::PrintTo;` in its rows' namespace.

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace case_table {

// clang-format off
template <typename Row>
concept NamedRow = requires(const Row& row) {
    { row.name } -> std::convertible_to<std::string_view>;
};
// clang-format on

// The test name of a row: its `name` (letters, digits and underscores).
struct RowName {
    template <NamedRow Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return std::string(std::string_view(info.param.name));
    }
};

// Prints a row as its name.
template <NamedRow Row>
void PrintTo(const Row& row, std::ostream* out)
{
    *out << std::string_view(row.name);
}

} // namespace case_table
