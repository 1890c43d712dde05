// The span that skips a statement that raises and remembers the last error.
#include "commands/ErrorSpan.h"

#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace orvane {
namespace {

struct Thrown : testing::NamedRow {
    void (*Raise)();
    std::int32_t Number;
    Text Source;
    Text Description;
};

class ErrorSpanRecords : public ::testing::TestWithParam<Thrown> {};

TEST_P(ErrorSpanRecords, EveryKindOfErrorAsARaisedError) {
    ErrorSpan span(u"Fallback");
    bool nextRan = false;
    span.Run(GetParam().Raise);
    span.Run([&] { nextRan = true; });
    EXPECT_TRUE(nextRan);
    ASSERT_TRUE(span.LastError().has_value());
    EXPECT_EQ(span.LastError()->Number, GetParam().Number);
    EXPECT_EQ(span.LastError()->Source, GetParam().Source);
    EXPECT_EQ(span.LastError()->Description, GetParam().Description);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorSpanRecords,
    ::testing::Values(
        Thrown{{"raised"},
               [] { throw RaisedError(12345, u"File APIs", u"The DLL file was invalid!"); },
               12345,
               u"File APIs",
               u"The DLL file was invalid!"},
        Thrown{{"out_of_memory"},
               [] { throw std::bad_alloc(); },
               7,
               u"Fallback",
               u"Out of memory: the command could not finish."},
        Thrown{{"standard"},
               [] { throw std::runtime_error("bad state"); },
               51,
               u"Fallback",
               u"Internal error: bad state"},
        Thrown{
            {"unknown"}, [] { throw 3; }, 51, u"Fallback", u"Internal error of an unknown kind."}),
    testing::RowName);

TEST(ErrorSpan, KeepsTheLastOfSeveralErrorsAndNoneWhenNothingRaises) {
    ErrorSpan span(u"Fallback");
    span.Run([] {});
    EXPECT_FALSE(span.LastError().has_value());
    span.Run([] { throw RaisedError(1, u"First", u"one"); });
    span.Run([] {});
    span.Run([] { throw RaisedError(2, u"Second", u"two"); });
    ASSERT_TRUE(span.LastError().has_value());
    EXPECT_EQ(span.LastError()->Number, 2);
    EXPECT_EQ(span.LastError()->Source, u"Second");
}

} // namespace
} // namespace orvane
