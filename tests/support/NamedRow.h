// Rows of the tests' tables carry a name: it titles each test and is what a failure prints.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace orvane::testing {

struct NamedRow {
    const char* Name;
};

// Rows print as their names. A template, as an exact match must outrank GoogleTest's own
// printer, which a conversion to the base class would not; found through the base's namespace.
template <std::derived_from<NamedRow> Row> void PrintTo(const Row& row, std::ostream* out) {
    *out << row.Name;
}

inline constexpr auto RowName = [](const auto& info) { return std::string(info.param.Name); };

} // namespace orvane::testing
