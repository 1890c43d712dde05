// The filter that spares a search most of its demangling, against demangling itself: over every
// C++ name of Wine's DLLs and of the decorated names' table, a text that the filter rules out
// for a name must be in neither the name nor its demangled form. The texts are every word of
// every demangled form and pieces of those words, the words that only demangling writes
// ("std", "allocator", "operator", "int", ...), and random texts.
#include "demangle/DemangledTextFilter.h"

#include "common/CaseFolding.h"
#include "common/Utf8.h"
#include "demangle/Demangle.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/ImageFile.h"
#include "tests/demangle/DecoratedNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace orvane::test {
namespace {

namespace fs = std::filesystem;

struct Demangled {
    std::string Name;
    std::string Text;
};

// Names whose demangled forms are mostly the demanglers' own words: the Itanium abbreviations
// and special names, MSVC's special names, literals, operators and builtin types. Wine's DLLs
// export MSVC names, which spell "std" and "allocator" out.
constexpr const char* OwnWordNames[] = {
    "_ZNSaIcEC1Ev",
    "_ZNSs4sizeEv",
    "_ZNKSt6vectorIiSaIiEE4sizeEv",
    "_ZNSiD1Ev",
    "_ZNSoD1Ev",
    "_ZNSdD1Ev",
    "_ZNSbIwSt11char_traitsIwESaIwEE4sizeEv",
    "_ZTVSt9exception",
    "_ZTISt9bad_alloc",
    "_ZTSSt9exception",
    "_ZGVZ1fvE1x",
    "_ZThn8_N1C1fEv",
    "_ZTv0_n24_N1B1fEv",
    "_ZTcv0_n24_h8_N1B1fEv",
    "_ZGR1x_",
    "_ZTC1B0_1A",
    "_ZTT1B",
    "_ZTHN1A1xE",
    "_ZTWN1A1xE",
    "_ZN12_GLOBAL__N_13fooEv",
    "_ZZ1fvENKUlvE_clEv",
    "_Z1fIJicEEvDpT_",
    "_ZN1AcviEv",
    "_Z1fDn",
    "_Z3fooB5cxx11v",
    "_Z3foov.cold",
    "_ZNSt3__112basic_stringIcNS_11char_traitsIcEENS_9allocatorIcEEE4sizeEv",
    "_Z1fu3foo",
    "_Z1fILi5EEvv",
    "_Z1fILj5EEvv",
    "_Z1fILm5EEvv",
    "_Z1fILy5EEvv",
    "_Z1fILb1EEvv",
    "_Z1fIL5Color1EEvv",
    "_Z1fILf40a00000EEvv",
    "_Z1fILd4014000000000000EEvv",
    "_ZN1AD0Ev",
    "_ZdlPv",
    "_Znwm",
    "_ZdaPv",
    "_Znam",
    "_Z1fPFviE",
    "_Z1fM1AFivE",
    "_Z1fRKSs",
    "_Z1fDv4_f",
    "_Z1fDF16_",
    "_Z1fIJEEvv",
    "_Z1fx",
    "_Z1fy",
    "_Z1fn",
    "_Z1fo",
    "_Z1fe",
    "_Z1fg",
    "_Z1fw",
    "_Z1fDi",
    "_Z1fDs",
    "_Z1fDu",
    "_Z1fDa",
    "_Z1fDc",
    "_Z1fPVKi",
    "_ZN1AaSERKS_",
    "_ZN1AplERKS_",
    "_ZN1AixEi",
    "_ZN1AclEv",
    "_ZN1AssERKS_",
    "_ZN1AawEv",
    "_Z1fIiEDTcl1gfp_EET_",
    "_Z1fIiEvPAszT__i",
    "_ZN1A1fEvQ1CIT_E",
    "??_7Widget@@6B@",
    "??_R0?AVWidget@@@8",
    "??_C@_05ABCD@hello?$AA@",
    "??_GWidget@@UEAAPEAXI@Z",
    "??_EWidget@@UEAAPEAXI@Z",
    "??0Widget@@QEAA@XZ",
    "??1Widget@@QEAA@XZ",
    "??2@YAPEAX_K@Z",
    "??3@YAXPEAX@Z",
    "??$f@$00@@YAXXZ",
    "?x@?A0x1234abcd@@3HA",
    "??__Ex@@YAXXZ",
    "??__Fx@@YAXXZ",
    "?f@@YAXPEAV?$basic_string@DU?$char_traits@D@std@@V?$allocator@D@2@@std@@@Z",
    "??_R4Widget@@6B@",
    "??_R1A@?0A@EA@Widget@@8",
    "??_R2Widget@@8",
    "??_R3Widget@@8",
    "??_8Widget@@7B@",
    "??_9Widget@@$BA@AA",
    "?f@@YAX$$QEAH@Z",
    "?f@@YAXP6AHH@Z@Z",
    "??Hfoo@@YAHH@Z",
    "??Bfoo@@QEAAHXZ",
    "?$TSS0@?1??f@@YAXXZ@4HA",
    "?f@@YAXUWidget@@@Z",
    "?f@@YAX_N@Z",
    "?f@@YAX_W@Z",
    "?f@@YAX_J@Z",
    "?f@@YAX_K@Z",
    "?f@@YAXM@Z",
    "?f@@YAXN@Z",
    "?f@@YAXO@Z",
    "?f@@YAX$$T@Z",
    "??__K_km@@YAX_K@Z",
    "?f@@YGXH@Z",
    "?f@@YIXH@Z",
    "?f@@YQXH@Z",
    "?f@Widget@@2HA",
    "?f@Widget@@0HA",
    "?f@Widget@@1HA",
    "?f@Widget@@SAXXZ",
    "?f@Widget@@UEAAXXZ",
    "?f@Widget@@QEDAXXZ",
    "?f@@YAXPEIAH@Z",
    "?f@@YAXPEFAH@Z",
    "??_V@YAXPEAX@Z",
    "??_U@YAPEAX_K@Z",
    "??_DWidget@@QEAAXXZ",
    "??_FWidget@@QEAAXXZ",
    "??_LWidget@@QEAAXXZ",
    "??_MWidget@@QEAAXXZ",
    "??$?0H@Widget@@QEAA@H@Z",
    "?f@@YAXT?$union_t@H@@@Z",
    "?f@@YAXW4Color@@@Z",
    "?f@@YA?AUWidget@@XZ",
    "_f@8",
    "@f@8",
    "f@8"};

// Every name that demangles, of every DLL in Wine's folders, of the table and above.
std::vector<Demangled> Corpus() {
    std::set<std::string> names;
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/wine/x86_64-windows",
                               "/usr/lib/x86_64-linux-gnu/wine/i386-windows",
                               "/usr/lib/i386-linux-gnu/wine/i386-windows"}) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            try {
                ImageFile file = ImageFile::OpenNative(entry.path());
                const ExportNameBlock block = ReadExportNameBlock(file);
                std::string_view all = block.Names();
                while (!all.empty()) {
                    const std::size_t end = all.find('\0');
                    names.emplace(all.substr(0, end));
                    all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
                }
            } catch (const std::exception&) {
                // A file that cannot be opened holds no names to test.
            }
        }
    }
    for (const DecoratedName& row : DecoratedNames())
        names.insert(row.Name);
    names.insert(std::begin(OwnWordNames), std::end(OwnWordNames));
    std::vector<Demangled> corpus;
    for (const std::string& name : names) {
        if (std::optional<std::string> text = DemangleBytes(name))
            corpus.push_back({name, std::move(*text)});
    }
    return corpus;
}

// As the search folds an ASCII text.
std::string Folded(std::string_view text) {
    const std::u32string folded = FoldText(FromUtf8(text));
    std::string ascii;
    for (const char32_t c : folded)
        ascii += c < 0x80 ? char(c) : '?';
    return ascii;
}

// The filter's answer for each text, made once.
class Filters {
public:
    const DemangledTextFilter& For(const std::string& text) {
        auto found = Made.find(text);
        if (found == Made.end())
            found = Made.emplace(text, DemangledTextFilter(text)).first;
        return found->second;
    }

private:
    std::map<std::string, DemangledTextFilter> Made;
};

// The search's rule: a name is found when it or its demangled form holds the text. The filter
// may say no only where that rule says no.
void ExpectSound(const Demangled& name, const std::string& text, Filters& filters) {
    if (filters.For(text).MayHold(name.Name))
        return;
    ASSERT_FALSE(!ContainsFoldedAscii(name.Name, text) && ContainsFoldedAscii(name.Text, text))
        << "'" << text << "' is in the demangled form of " << name.Name << ": " << name.Text;
}

TEST(DemangledTextFilter, NeverRulesOutATextOfTheDemangledForm) {
#if defined(_WIN32)
    GTEST_SKIP() << "on Windows the filter rules nothing out";
#endif
    const std::vector<Demangled> corpus = Corpus();
    ASSERT_GT(corpus.size(), 1000u) << "too few C++ names: are Wine's DLLs installed?";
    Filters filters;
    std::mt19937 random(15);
    for (const Demangled& name : corpus) {
        const std::string folded = Folded(name.Text);
        // Each run of letters and underscores, and pieces of it: its start, its end, its middle.
        std::size_t at = 0;
        while (at < folded.size()) {
            const std::size_t start = folded.find_first_of("abcdefghijklmnopqrstuvwxyz_", at);
            if (start == std::string::npos)
                break;
            std::size_t end = folded.find_first_not_of("abcdefghijklmnopqrstuvwxyz_", start);
            if (end == std::string::npos)
                end = folded.size();
            const std::string word = folded.substr(start, end - start);
            ExpectSound(name, word, filters);
            if (word.size() > 3) {
                const std::size_t length = 3 + random() % (word.size() - 2);
                ExpectSound(name, word.substr(0, length), filters);
                ExpectSound(name, word.substr(word.size() - length), filters);
                ExpectSound(name, word.substr(random() % (word.size() - 2), 3), filters);
            }
            at = end;
        }
        // And texts across the words: the filter must leave those to the demangler.
        if (folded.size() > 4) {
            const std::size_t from = random() % (folded.size() - 4);
            ExpectSound(name, folded.substr(from, 4 + random() % 8), filters);
        }
    }
}

TEST(DemangledTextFilter, NeverRulesOutWhatOnlyDemanglingWrites) {
#if defined(_WIN32)
    GTEST_SKIP() << "on Windows the filter rules nothing out";
#endif
    const std::vector<Demangled> corpus = Corpus();
    ASSERT_GT(corpus.size(), 1000u) << "too few C++ names: are Wine's DLLs installed?";
    std::vector<std::string> texts = {
        "std",       "allocator", "basic_string", "operator",    "int",       "const",
        "char",      "unsigned",  "__cdecl",      "cdecl",       "vftable",   "anonymous",
        "namespace", "lambda",    "string",       "char_traits", "typeinfo",  "vtable",
        "void",      "bool",      "__ptr64",      "ptr64",       "public",    "private",
        "protected", "static",    "virtual",      "class",       "struct",    "enum",
        "delete",    "new",       "istream",      "ostream",     "iostream",  "wchar_t",
        "__int64",   "int64",     "long",         "double",      "float",     "short",
        "volatile",  "thiscall",  "stdcall",      "bytes",       "arguments", "createfile",
        "exception", "locale",    "ios_base",     "_xlen",       "widget"};
    std::mt19937 random(2027);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz_";
    for (int i = 0; i < 300; ++i) {
        std::string text;
        for (std::size_t n = 3 + random() % 3; n > 0; --n)
            text += letters[random() % letters.size()];
        texts.push_back(text);
    }
    Filters filters;
    for (const std::string& text : texts) {
        for (const Demangled& name : corpus)
            ExpectSound(name, text, filters);
    }
}

TEST(DemangledTextFilter, RulesOutPlainWordsOnlyAndLeavesTheRest) {
    struct Case {
        const char* Text;
        const char* Name;
        bool MayHold;
    };
    const Case cases[] = {
        {"createfile", "?Size@Widget@@QEBAHH@Z", false},
        {"createfile", "_ZN6Widget4SizeEi", false},
        {"std", "?Size@Widget@@QEBAHH@Z", true},           // "St", "std::" come from demangling
        {"alloc", "_ZNSaIcED1Ev", true},                   // part of "allocator"
        {"int", "?Size@Widget@@QEBAHH@Z", true},           // "H" is int
        {"widget::size", "?Size@Widget@@QEBAHH@Z", true},  // not letters only
        {"size1", "?Size@Widget@@QEBAHH@Z", true},         // digits are written anew
        {"ab", "_ZN6Widget4SizeEi", true},                 // too short: literal suffixes
        {"createfile", "_ZN6Widget4SizeEi\xC3\xA9", true}, // beyond ASCII
        {"createfile", "_Z1fILf40a00000EEvv", true},       // a floating-point literal
    };
    for (const Case& row : cases) {
#if defined(_WIN32)
        EXPECT_TRUE(DemangledTextFilter(row.Text).MayHold(row.Name)) << row.Text;
#else
        EXPECT_EQ(DemangledTextFilter(row.Text).MayHold(row.Name), row.MayHold)
            << row.Text << " in " << row.Name;
#endif
    }
}

} // namespace
} // namespace orvane::test
