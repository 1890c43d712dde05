// Comparisons with files that tools/test-windows makes on the host. Run alone, such a test skips
// when its file is not named; under that script, which sets ORVANE_REQUIRE_ORACLES=1, a missing
// file fails the test, so that a comparison cannot quietly drop out of the run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace orvane::testing {

inline bool OraclesRequired() {
    const char* required = std::getenv("ORVANE_REQUIRE_ORACLES");
    return required && std::string_view(required) == "1";
}

} // namespace orvane::testing

// Ends the test for want of its oracle: a failure when the run requires oracles, else a skip.
#define ORVANE_SKIP_WITHOUT_ORACLE(why)                                                            \
    do {                                                                                           \
        if (::orvane::testing::OraclesRequired()) {                                                \
            FAIL() << why << " (ORVANE_REQUIRE_ORACLES=1)";                                        \
        } else {                                                                                   \
            GTEST_SKIP() << why;                                                                   \
        }                                                                                          \
    } while (false)
