#pragma once
// Tables of cases for TEST_P (testing/NamedRows.h), under the names Grevan's
// tests use: every row type starts with `const char* name`, and a table's
// file takes the printer in with `using grevan_test::PrintTo;`.

#include "NamedRows.h"

namespace grevan_test {
using case_table::NamedRow;
using case_table::PrintTo;
using case_table::RowName;
} // namespace grevan_test
