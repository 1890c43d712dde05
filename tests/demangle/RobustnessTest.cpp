// No name crashes or hangs the demanglers: random names, damaged real names, very long and very
// deep names, and names whose back references would expand them without end.
#include "DecoratedNames.h"

#include "demangle/Demangle.h"
#include "demangle/ExpansionBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {
namespace {

// A number below bound from the generator, as a size on every platform.
std::size_t Below(std::mt19937_64& random, std::size_t bound) {
    return static_cast<std::size_t>(random() % bound);
}

// The most text that one name may give: the estimate's limit times the most that one byte of a
// name prints.
constexpr std::size_t MaxText = 64 * MaxExpansionBound;

void ExpectBounded(const std::string& name) {
    const std::optional<std::string> text = DemangleBytes(name);
    if (text) {
        EXPECT_LE(text->size(), MaxText) << name;
    }
}

std::string Substitution(int index) {
    // S_ is the first, then S0_ ... S9_, SA_ ... SZ_, S10_ ...
    if (index == 0)
        return "S_";
    std::string digits;
    for (int rest = index - 1;; rest /= 36) {
        digits.insert(digits.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[rest % 36]);
        if (rest < 36)
            break;
    }
    return "S" + digits + "_";
}

// f(b<a, a>, b<b<a, a>, b<a, a>>, ...): each parameter holds the one before twice.
std::string ItaniumDoubling(int depth) {
    std::string name = "_Z1f1bI1aS0_E";
    for (int level = 0; level < depth; ++level)
        name += "S_I" + Substitution(level + 2) + Substitution(level + 2) + "E";
    return name;
}

// f(void (*)(), void (*)(void (*)(), ... ten times), ...): each parameter holds the one before
// ten times.
std::string MicrosoftTenfold(int depth) {
    std::string name = "?f@@YAXP6AXXZ";
    for (int level = 0; level < depth; ++level)
        name += "P6AX" + std::string(10, static_cast<char>('0' + level)) + "@Z";
    return name + "@Z";
}

// void f<int, ...>(b<a, a>, b<b<a, a>, b<a, a>>, ..., b<..., int>, ...): a pack expansion repeats
// the doubled part once for each element of the pack.
std::string ItaniumPackRepeat(int elements, int depth) {
    // S_ is the template f, S0_ b, S1_ a, S2_ b<a, a>, and each level adds the next.
    std::string name =
        "_Z1fIJ" + std::string(static_cast<std::size_t>(elements), 'i') + "EEv1bI1aS1_E";
    for (int level = 0; level < depth; ++level)
        name += "S0_I" + Substitution(level + 3) + Substitution(level + 3) + "E";
    return name + "DpS0_I" + Substitution(depth + 3) + "T_E";
}

TEST(Robustness, BackReferencesThatWouldExpandWithoutEndAreNotDemangled) {
    struct Family {
        const char* Name;
        std::string (*Make)(int depth);
        int Deepest;
        // Whether the shallowest is an ordinary name that demangles. The estimate is coarse for
        // pack expansions other than f(Args...) and refuses even shallow ones that repeat a
        // part holding substitutions.
        bool ShallowDemangles;
    };
    const Family families[] = {
        {"Itanium doubling", ItaniumDoubling, 60, true},
        {"MSVC tenfold", MicrosoftTenfold, 9, true},
        {"Itanium pack repeat", [](int depth) { return ItaniumPackRepeat(200, depth); }, 40, false},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.Name);
        if (family.ShallowDemangles) {
            EXPECT_TRUE(DemangleBytes(family.Make(1))) << family.Make(1);
        }
        for (int depth = 0; depth <= family.Deepest; ++depth)
            ExpectBounded(family.Make(depth));
        // The deepest would print more text than any memory holds.
        EXPECT_FALSE(DemangleBytes(family.Make(family.Deepest)));
    }
}

TEST(Robustness, ShallowBackReferencesDemangleInFull) {
    // f(b<a, a>, b<b<a, a>, b<a, a>>, ...): each of the four parameters has twice the a's of the
    // one before.
    const std::optional<std::string> text = DemangleBytes(ItaniumDoubling(3));
    ASSERT_TRUE(text);
    EXPECT_EQ(std::count(text->begin(), text->end(), 'a'), 2 + 4 + 8 + 16);
    const std::optional<std::string> tenfold = DemangleBytes(MicrosoftTenfold(2));
    ASSERT_TRUE(tenfold);
    EXPECT_GT(tenfold->size(), 1000u);
}

// A name of the length asked for, and its text on both platforms.
struct SizedName {
    std::string Name;
    std::string Text;
};

// ?xx...x@@YAXXZ: "void __cdecl xx...x(void)".
SizedName MicrosoftFunction(std::size_t total) {
    const std::string identifier(total - std::string_view("?@@YAXXZ").size(), 'x');
    return {"?" + identifier + "@@YAXXZ", "void __cdecl " + identifier + "(void)"};
}

#ifndef _WIN32
// _ZN2aa2aa...1fEv: "aa::aa::...::f()".
SizedName ItaniumFunction(std::size_t total) {
    const std::size_t room = total - std::string_view("_ZN1fEv").size();
    SizedName sized{"_ZN", ""};
    // Pieces of 3 bytes ("2aa"); the last one longer when the room is no multiple of 3.
    const std::size_t pieces = room / 3;
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        const std::size_t length = piece + 1 == pieces ? 2 + room % 3 : 2;
        sized.Name += std::to_string(length) + std::string(length, 'a');
        sized.Text += std::string(length, 'a') + "::";
    }
    sized.Name += "1fEv";
    sized.Text += "f()";
    return sized;
}
#endif

TEST(Robustness, NamesUpToTheLengthLimitDemangleAndLongerOnesDoNot) {
    std::vector<SizedName (*)(std::size_t)> schemes = {MicrosoftFunction};
#ifndef _WIN32
    // The C++ runtime of mingw takes no Itanium name longer than 1024 bytes, for fear of its
    // stack; LLVM's takes them all.
    schemes.push_back(ItaniumFunction);
#endif
    for (const auto scheme : schemes) {
        const SizedName atLimit = scheme(MaxDemangledNameLength);
        ASSERT_EQ(atLimit.Name.size(), MaxDemangledNameLength);
        EXPECT_EQ(DemangleBytes(atLimit.Name).value_or("nothing"), atLimit.Text);

        const SizedName overLimit = scheme(MaxDemangledNameLength + 1);
        ASSERT_EQ(overLimit.Name.size(), MaxDemangledNameLength + 1);
        EXPECT_FALSE(DemangleBytes(overLimit.Name));
        EXPECT_FALSE(Demangle(Text(overLimit.Name.begin(), overLimit.Name.end())));
    }
    for (const char* prefix : {"?", "_Z", "__Z", "_", "@"})
        EXPECT_FALSE(DemangleBytes(prefix + std::string(1 << 20, 'P') + "H@Z")) << prefix;
}

TEST(Robustness, DeeplyNestedNamesWithinTheLimitDoNotExhaustTheStack) {
    const std::size_t room = MaxDemangledNameLength - 16;
    struct Nested {
        std::string Name;
        const char* Contains;
    };
    const Nested nested[] = {
        // f(int**...*)
        {"_Z1f" + std::string(room, 'P') + "i", "f(int*"},
        // f(void (*(*...)())())
        {"_Z1f" +
             [&] {
                 std::string s;
                 for (std::size_t i = 0; i < room / 3; ++i)
                     s += "PF";
                 s += "v";
                 s += std::string(room / 3, 'E');
                 return s;
             }(),
         "f("},
        // void f(int * * ...)
        {"?f@@YAX" +
             [&] {
                 std::string s;
                 for (std::size_t i = 0; i < room / 3; ++i)
                     s += "PEA";
                 return s;
             }() +
             "H@Z",
         "f("},
        // void f(class a<class a<...>>)
        {"?f@@YAX" +
             [&] {
                 std::string s;
                 const std::size_t levels = room / 7;
                 for (std::size_t i = 0; i < levels; ++i)
                     s += "V?$a@";
                 s += "H";
                 for (std::size_t i = 0; i < levels; ++i)
                     s += "@@";
                 return s;
             }() +
             "@Z",
         nullptr},
    };
    for (const Nested& n : nested) {
        ASSERT_LE(n.Name.size(), MaxDemangledNameLength);
        const std::optional<std::string> text = DemangleBytes(n.Name);
        ExpectBounded(n.Name);
        if (n.Contains && text) {
            EXPECT_NE(text->find(n.Contains), std::string::npos) << *text;
        }
    }
}

// Names that stop Wine's dbghelp or keep it busy for minutes: on Windows they give nothing, and
// the program goes on; on Linux LLVM refuses them at once.
TEST(Robustness, NamesThatStopWinesDbgHelpGiveNothing) {
    const char* const names[] = {
        "??_R",                       // an RTTI name without its digit
        "??_RX@@",                    // an RTTI name of a kind that does not exist
        "??$?_RCUXU@8P$zzcAbL7FPZ4@", // the same as an operator template
        "?f@@YAXPEAY?H@Z",            // an array with a negative count of dimensions
        "?f@@YAXPEAYBAAAA@H@Z",       // an array of 65,536 dimensions, none spelled
        "?f@@YAXPEAYPPPPPPP@H@Z",     // of 268,435,455
        "?x@@3PEAY?0HEA",
    };
    for (const char* name : names) {
        const std::optional<std::string> text = DemangleBytes(name);
        EXPECT_FALSE(text) << name << ": " << *text;
    }
}

// Random names of random bytes in each scheme's alphabet, and of random pieces of each scheme's
// grammar, which get the demanglers' parsers and printers far into them.
TEST(Robustness, RandomNamesGiveBoundedTextOrNothing) {
    std::mt19937_64 random(20240517);
    const std::string_view microsoftBytes = "?@$0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcxyz";
    const std::string_view itaniumBytes =
        "_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const char* const microsoftPieces[] = {
        "?",  "@",  "@@",  "?$",   "$$Q", "$0",   "$1",   "0",      "1",      "2",   "3",
        "9",  "A",  "B",   "D",    "E",   "H",    "M",    "N",      "P",      "Q",   "U",
        "V",  "W4", "X",   "Z",    "YA",  "QEAA", "UEAA", "AEB",    "PEB",    "_N",  "_K",
        "?0", "?1", "?_7", "?_R0", "6B",  "3H",   "a",    "Widget", "?A0x1@", "?1??"};
    const char* const itaniumPieces[] = {
        "N",  "E",   "I",   "J",     "S_", "S0_", "S1_",  "S4_",  "T_",   "T0_", "Dp",
        "sp", "fl",  "cv",  "C1",    "D1", "1a",  "3foo", "P",    "K",    "R",   "O",
        "F",  "v",   "i",   "c",     "St", "Sa",  "Ss",   "L",    "Li1E", "Z",   "_",
        "sZ", "fp_", "Ut_", "UlvE_", "M",  "A4_", "Dv4_", "B3tag"};
    const char* prefixes[] = {"?", "??", "??$", "_Z", "_ZN", "__Z", "_ZZ", "@", "_", ""};
    for (int round = 0; round < 40000; ++round) {
        std::string name = prefixes[random() % std::size(prefixes)];
        const bool microsoft = name.starts_with("?");
        const std::size_t length = Below(random, 160);
        if (round % 2 == 0) {
            const std::string_view alphabet = microsoft ? microsoftBytes : itaniumBytes;
            for (std::size_t i = 0; i < length; ++i) {
                // Now and then any byte at all.
                if (random() % 50 == 0)
                    name += static_cast<char>(random() % 256);
                else
                    name += alphabet[Below(random, alphabet.size())];
            }
        } else {
            for (std::size_t i = 0; i < length / 3; ++i)
                name += microsoft ? microsoftPieces[random() % std::size(microsoftPieces)]
                                  : itaniumPieces[random() % std::size(itaniumPieces)];
        }
        ExpectBounded(name);
    }
}

// The real names, damaged: bytes changed, inserted, removed, parts repeated, cut short.
TEST(Robustness, DamagedRealNamesGiveBoundedTextOrNothing) {
    const std::vector<test::DecoratedName>& rows = test::DecoratedNames();
    ASSERT_FALSE(rows.empty());
    std::mt19937_64 random(7);
    std::size_t demangled = 0;
    const std::string_view bytes =
        "?@$_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (const test::DecoratedName& row : rows) {
        for (int round = 0; round < 100; ++round) {
            std::string name = row.Name;
            for (int change = 0, changes = 1 + static_cast<int>(random() % 4); change < changes;
                 ++change) {
                const std::size_t at = Below(random, name.size() + 1);
                switch (random() % 5) {
                case 0:
                    if (at < name.size())
                        name[at] = bytes[Below(random, bytes.size())];
                    break;
                case 1:
                    name.insert(name.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes[Below(random, bytes.size())]);
                    break;
                case 2:
                    if (at < name.size())
                        name.erase(at, 1 + Below(random, 3));
                    break;
                case 3:
                    name.insert(at, name.substr(at, Below(random, 12)));
                    break;
                default:
                    name.resize(at);
                    break;
                }
            }
            ExpectBounded(name);
            demangled += DemangleBytes(name).has_value();
        }
    }
    // Many stay names (a changed letter of an identifier, a dropped qualifier), so the
    // demanglers' printers ran on damaged names too.
    EXPECT_GT(demangled, 5 * rows.size());
}

} // namespace
} // namespace orvane
