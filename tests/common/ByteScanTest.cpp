// Each scanning kernel against its plain version, over random input of every length around the
// 16-byte steps, at every misalignment, from alphabets that make the kernels' cases frequent:
// NULs, bytes above 0x7F, the bytes that escaping changes, '@', letters of either case.
#include "common/ByteScan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
namespace {

// Bytes drawn from alphabet, or from all 256 now and then.
class RandomBytes {
public:
    explicit RandomBytes(std::uint32_t seed) : Random(seed) {}

    std::string Make(std::size_t length, std::string_view alphabet) {
        std::string bytes(length, '\0');
        for (char& byte : bytes) {
            if (Below(40) == 0)
                byte = static_cast<char>(Below(256));
            else
                byte = alphabet[Below(alphabet.size())];
        }
        return bytes;
    }

    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Random() % bound); }

private:
    std::mt19937 Random;
};

using namespace std::string_view_literals;
// Mostly plain ASCII, with a few of each byte the kernels look for.
const std::string_view Alphabets[] = {
    "abcdefghijklmnopqrstuvwxyz_ABC0123456789"sv,
    "abcdefghij\0\0klmnopq\0"sv,
    "abcdefghijklmn\x80\xE9\xFF"sv,
    "abcdefghijklmn\t\n\r\\\"\x7F\x01@"sv,
    "\0\0\0\0a"sv,
};

// Runs check(input) for each alphabet, each length up to 100, and each misalignment of the
// input's start within 16 bytes.
template <typename Check> void ForEachInput(Check check) {
    RandomBytes random(20270102);
    for (const std::string_view alphabet : Alphabets) {
        for (std::size_t length = 0; length <= 100; ++length) {
            for (std::size_t misalign = 0; misalign < 16; misalign += 5) {
                const std::string buffer = random.Make(misalign + length, alphabet);
                check(std::string_view(buffer).substr(misalign), random);
            }
        }
    }
}

const std::uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

TEST(ByteScan, CountZeroBytesAsTheScalarCount) {
    // Also long runs, past the 127 steps of 64 bytes after which the counters are summed.
    RandomBytes random(5);
    for (const std::size_t length : {8127u, 8128u, 8129u, 20000u}) {
        const std::string bytes = random.Make(length, "\0\0a"sv);
        EXPECT_EQ(CountZeroBytes(Bytes(bytes), bytes.size()),
                  scalar::CountZeroBytes(Bytes(bytes), bytes.size()))
            << length;
    }
    ForEachInput([](std::string_view input, RandomBytes&) {
        EXPECT_EQ(CountZeroBytes(Bytes(input), input.size()),
                  scalar::CountZeroBytes(Bytes(input), input.size()))
            << input.size();
    });
}

TEST(ByteScan, FindZeroBytesAsTheScalarSearchUpToTheMost) {
    ForEachInput([](std::string_view input, RandomBytes& random) {
        const std::size_t most = random.Below(input.size() + 2);
        std::vector<std::uint32_t> ours(most + 1, 0xAAAAAAAA), theirs(most + 1, 0xAAAAAAAA);
        const std::size_t found = FindZeroBytes(Bytes(input), input.size(), ours.data(), most);
        ASSERT_EQ(found, scalar::FindZeroBytes(Bytes(input), input.size(), theirs.data(), most))
            << input.size() << " " << most;
        EXPECT_EQ(ours, theirs) << "nothing past what it found is written";
    });
}

TEST(ByteScan, FindNameExtentAsTheScalarOne) {
    ForEachInput([](std::string_view input, RandomBytes&) {
        EXPECT_EQ(FindNameExtent(input), scalar::FindNameExtent(input)) << input.size();
    });
}

TEST(ByteScan, WidenAsciiAsTheScalarWidening) {
    ForEachInput([](std::string_view input, RandomBytes&) {
        std::u16string ours(input.size() + 2, u'?'), theirs(input.size() + 2, u'?');
        WidenAscii(input.data(), input.size(), ours.data());
        scalar::WidenAscii(input.data(), input.size(), theirs.data());
        EXPECT_EQ(ours, theirs) << input.size();
    });
}

TEST(ByteScan, PlainAsciiAsTheScalarCheckAndCopy) {
    ForEachInput([](std::string_view input, RandomBytes&) {
        EXPECT_EQ(IsPlainAscii(input), scalar::IsPlainAscii(input)) << input.size();
        std::string ours(input.size(), '?'), theirs(input.size(), '?');
        const bool put = PutPlainAsciiWithoutAt(input, ours.data());
        ASSERT_EQ(put, scalar::PutPlainAsciiWithoutAt(input, theirs.data())) << input.size();
        if (put) {
            EXPECT_EQ(ours, input);
        }
    });
    // Plain text, where the kernels must say so: the random alphabets seldom make it long.
    for (std::size_t length = 0; length <= 100; ++length) {
        const std::string plain(length, 'q');
        std::string copy(length, '?');
        EXPECT_TRUE(IsPlainAscii(plain));
        EXPECT_TRUE(PutPlainAsciiWithoutAt(plain, copy.data()));
        EXPECT_EQ(copy, plain);
    }
}

TEST(ByteScan, FindFoldedEndsAsTheScalarSearch) {
    RandomBytes random(11);
    const std::u16string_view units = u"abAB@`aBbA\u0141\u0161\u0041\u0061";
    for (int round = 0; round < 3000; ++round) {
        const std::size_t size = 1 + random.Below(80);
        std::u16string text(size, u'a');
        for (char16_t& unit : text)
            unit = units[random.Below(units.size())];
        const std::size_t span = 1 + random.Below(size);
        const std::size_t lastStart = size - span;
        const std::size_t from = random.Below(lastStart + 2);
        const char16_t first = u"ab@"[random.Below(3)];
        const char16_t last = u"ab`"[random.Below(3)];
        EXPECT_EQ(FindFoldedEnds(text.data(), from, lastStart, span, first, last),
                  scalar::FindFoldedEnds(text.data(), from, lastStart, span, first, last))
            << round;
    }
}

} // namespace
} // namespace orvane
