// The stdcall and fastcall decorations, which Orvane takes off itself: what counts as one and
// what does not. The compiled forms are in DecoratedNamesTest.
#include "demangle/Demangle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane {
namespace {

struct CallCase {
    const char* Name;
    const char* Expected; // null: nothing
};

void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.Name;
}

class CallDecoration : public testing::TestWithParam<CallCase> {};

TEST_P(CallDecoration, Strips) {
    const std::optional<std::string> text = DemangleBytes(GetParam().Name);
    if (GetParam().Expected)
        EXPECT_EQ(text.value_or("nothing"), GetParam().Expected);
    else
        EXPECT_FALSE(text) << *text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CallDecoration,
    testing::Values(CallCase{"_Name@8", "Name (8 bytes of arguments)"},
                    CallCase{"@Name@8", "Name (8 bytes of arguments)"},
                    CallCase{"Name@8", "Name (8 bytes of arguments)"},
                    CallCase{"_Name@0", "Name (0 bytes of arguments)"},
                    CallCase{"__Name@12", "_Name (12 bytes of arguments)"},
                    CallCase{"_Long_Name$2@400", "Long_Name$2 (400 bytes of arguments)"},
                    CallCase{"_Caf\xC3\xA9@4", "Caf\xC3\xA9 (4 bytes of arguments)"},
                    CallCase{"_Zap@8", "Zap (8 bytes of arguments)"}));

// Not one of the decorations: shown as they are.
INSTANTIATE_TEST_SUITE_P(
    NotDecorated, CallDecoration,
    testing::Values(CallCase{"Name", nullptr}, CallCase{"_Name", nullptr},
                    CallCase{"Name@", nullptr}, CallCase{"@8", nullptr}, CallCase{"_@8", nullptr},
                    CallCase{"@@8", nullptr}, CallCase{"Name@6", nullptr}, // not whole 4-byte slots
                    CallCase{"Name@08", nullptr},         // no compiler writes a leading zero
                    CallCase{"Name@1234567890", nullptr}, // more than any stack holds
                    CallCase{"Name@-8", nullptr}, CallCase{"Name@8x", nullptr},
                    CallCase{"Na me@8", nullptr}, CallCase{"8Name@8", nullptr},
                    CallCase{"Name@@8", nullptr}, // vectorcall, which is not taken off
                    CallCase{"A@B@8", nullptr}, CallCase{"Name.dll@8", nullptr}));

} // namespace
} // namespace orvane
