// RunInOrder in-process, over work of random lengths: every result taken once, in order, the
// right one for its index; a stop ends the run with nothing taken after it; and neither the
// results ahead of the caller nor the work at once ever exceed their bounds.
#include "cli/OrderedRun.h"

#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace orvane::cli {
namespace {

struct OrderedCase : orvane::testing::NamedRow {
    std::size_t Count;
    std::size_t Jobs;
    std::optional<std::size_t> StopAt; // take returns false at this index
    int MaxDelayMicroseconds;          // each make sleeps up to this long, at random
    int SlowTakeEvery = 0;             // every so many takes, the caller itself is slow
};

// Raises peak to value, if it is higher.
void RaiseTo(std::atomic<std::size_t>& peak, std::size_t value) {
    std::size_t seen = peak.load();
    while (value > seen && !peak.compare_exchange_weak(seen, value)) {
    }
}

class OrderedRun : public ::testing::TestWithParam<OrderedCase> {};

TEST_P(OrderedRun, TakesEachResultInOrderWithinItsBounds) {
    const OrderedCase& row = GetParam();
    const std::size_t ahead = ResultsAheadPerJob * row.Jobs;

    // Each index's delay is drawn before the run, from a fixed seed, so the threads share no
    // generator.
    std::mt19937 random(static_cast<std::mt19937::result_type>(row.Count * 31 + row.Jobs));
    std::uniform_int_distribution<int> delay(0, row.MaxDelayMicroseconds);
    std::vector<int> delays(row.Count);
    for (int& d : delays)
        d = delay(random);

    std::atomic<std::size_t> started{0}, taken{0}, making{0};
    std::atomic<std::size_t> peakAhead{0}, peakMaking{0};
    std::atomic<std::size_t> beyondBound{0};
    std::vector<std::atomic<int>> makes(row.Count);
    std::vector<std::size_t> order;

    RunInOrder<std::string>(
        row.Count, row.Jobs,
        [&](std::size_t i, std::string& result) {
            makes[i].fetch_add(1);
            // taken only grows: read after the start is counted, the figure is never too high.
            const std::size_t inFlight = started.fetch_add(1) + 1 - taken.load();
            RaiseTo(peakAhead, inFlight);
            if (i >= taken.load() + ahead)
                beyondBound.fetch_add(1);
            RaiseTo(peakMaking, making.fetch_add(1) + 1);
            std::this_thread::sleep_for(std::chrono::microseconds(delays[i]));
            result = "result " + std::to_string(i);
            making.fetch_sub(1);
        },
        [&](std::size_t i, std::string& result) {
            EXPECT_EQ(result, "result " + std::to_string(i));
            order.push_back(i);
            taken.fetch_add(1);
            if (row.SlowTakeEvery != 0 && i % std::size_t(row.SlowTakeEvery) == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(row.MaxDelayMicroseconds));
            return !row.StopAt || i != *row.StopAt;
        });

    const std::size_t expectedTakes = row.StopAt ? *row.StopAt + 1 : row.Count;
    std::vector<std::size_t> expected(expectedTakes);
    for (std::size_t i = 0; i < expectedTakes; ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
    for (std::size_t i = 0; i < row.Count; ++i) {
        EXPECT_LE(makes[i].load(), 1) << "index " << i << " was made twice";
        if (i < expectedTakes) {
            EXPECT_EQ(makes[i].load(), 1) << "index " << i << " was taken unmade";
        }
    }
    EXPECT_EQ(beyondBound.load(), 0u) << "work started more than " << ahead << " places ahead";
    EXPECT_LE(peakAhead.load(), ahead);
    EXPECT_LE(peakMaking.load(), std::max<std::size_t>(row.Jobs, 1));
    if (row.StopAt) {
        // Nothing starts after the stop beyond what was already within the bound.
        EXPECT_LE(started.load(), std::min(row.Count, *row.StopAt + 1 + ahead));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedRun,
    ::testing::Values(OrderedCase{{"OneJob"}, 50, 1, std::nullopt, 50},
                      OrderedCase{{"OneItem"}, 1, 8, std::nullopt, 50},
                      OrderedCase{{"NoItems"}, 0, 8, std::nullopt, 0},
                      OrderedCase{{"TwoJobs"}, 200, 2, std::nullopt, 200},
                      OrderedCase{{"EightJobs"}, 1000, 8, std::nullopt, 100},
                      OrderedCase{{"MoreJobsThanItems"}, 5, 64, std::nullopt, 300},
                      OrderedCase{{"SlowCallerFillsTheBound"}, 400, 4, std::nullopt, 200, 3},
                      OrderedCase{{"NoDelays"}, 5000, 6, std::nullopt, 0},
                      OrderedCase{{"StopAtTheFirst"}, 300, 4, 0, 100},
                      OrderedCase{{"StopInTheMiddle"}, 300, 4, 150, 100, 7},
                      OrderedCase{{"StopAtTheLast"}, 300, 4, 299, 100},
                      OrderedCase{{"StopWithOneJob"}, 30, 1, 10, 10}),
    orvane::testing::RowName);

} // namespace
} // namespace orvane::cli
