// SPDX-License-Identifier: MIT
#pragma once
// The rows of the tests' tables, named and printed by their `name` member, and the class
// library's plain types printed readably in failure messages.
//
// RowName is INSTANTIATE_TEST_SUITE_P's name generator: each case named after its row.
// table_rows::PrintTo prints a row by its name wherever GoogleTest shows the row: in a failure
// and in the listing of the cases, which ctest's test names are read from ("Case/Row  #
// GetParam() = Row"). GoogleTest looks it up by ADL, so the namespace a table's rows are
// declared in takes it in:
//     using table_rows::PrintTo;
// A table whose namespace does not is shown as its bytes; taking it in renames its tests in
// ctest.
#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

#include "fixadial/core/Types.h"

namespace table_rows {

template <class Row>
concept NamedRow = requires(const Row& row) {
    { row.name } -> std::convertible_to<std::string_view>;
};

// A case's name is the row's, each character GoogleTest refuses in a name (anything but ASCII
// letters, digits and '_') made '_', so that a row may be named in words.
struct TRowName {
    template <NamedRow Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        std::string name;
        for (const char c : std::string_view(info.param.name)) {
            const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                              (c >= '0' && c <= '9') || c == '_';
            name += kept ? c : '_';
        }
        return name;
    }
};
inline constexpr TRowName RowName{};

template <NamedRow Row> void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

} // namespace table_rows

using table_rows::RowName;

// Found by ADL for the class library's own types.
namespace fxd {

inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TSize& s, std::ostream* os) {
    *os << s.Width << " x " << s.Height;
}

} // namespace fxd
