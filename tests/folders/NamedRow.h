// Rows of the folder tests' tables carry a name: it titles each test and is what a failure
// prints.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orvane::testing {

struct NamedRow {
    const char* Name;
};

inline void PrintTo(const NamedRow& row, std::ostream* out) {
    *out << row.Name;
}

inline constexpr auto RowName = [](const auto& info) { return std::string(info.param.Name); };

} // namespace orvane::testing
