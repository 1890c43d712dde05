// The byte tests behind IsUnicodeText: clear evidence of UTF-16 only.
#include "folders/Utf16Evidence.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

using namespace std::string_literals;

struct EvidenceCase : testing::NamedRow {
    std::string Bytes;
    bool Signature;
    bool Ascii16;
};

class Utf16Evidence : public ::testing::TestWithParam<EvidenceCase> {};

TEST_P(Utf16Evidence, TellsUtf16FromAnsi) {
    EXPECT_EQ(StartsWithUtf16Signature(GetParam().Bytes), GetParam().Signature);
    EXPECT_EQ(HasAscii16Pattern(GetParam().Bytes), GetParam().Ascii16);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf16Evidence,
    ::testing::Values(EvidenceCase{{"AnsiPath"}, "C:\\Windows\0    "s, false, false},
                      EvidenceCase{{"OneCharacterAnsiPath"}, "A\0  "s, false, false},
                      EvidenceCase{{"Utf8Path"}, "/home/zo\xC3\xAB\0"s, false, false},
                      EvidenceCase{{"Empty"}, "", false, false},
                      EvidenceCase{{"OnlyNuls"}, "\0\0\0\0"s, false, false},
                      EvidenceCase{{"Ascii16ToItsNul"}, "C\0:\0\\\0\0\0  "s, false, true},
                      EvidenceCase{{"Ascii16ToItsEnd"}, "C\0:\0"s, false, true},
                      EvidenceCase{{"OddByteAtTheEnd"}, "C\0:"s, false, false},
                      EvidenceCase{{"NonAsciiUnit"}, "C\0\xE9\0"s, false, false},
                      EvidenceCase{{"ByteOrderMark"},
                                   "\xFF\xFE"
                                   "C\0"s,
                                   true,
                                   false},
                      EvidenceCase{{"BigEndianMark"}, "\xFE\xFF\0C"s, false, false}),
    testing::RowName);

} // namespace
} // namespace orvane
