// Demangling the names that clang wrote for names/Decorated.cpp and names/Calls.c.
#include "DecoratedNames.h"

#include "common/AnsiCodePage.h"
#include "demangle/Demangle.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::DecoratedName;
using test::DecoratedNames;

std::string Show(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : "nothing";
}

// The functions of names/Calls.c and their arguments' bytes, counted from their types: every
// argument takes whole 4-byte stack slots (char and short 4, double and long long 8, the
// 12-byte struct 12), also those that fastcall passes in registers.
struct CallFunction {
    const char* Name;
    std::optional<unsigned> ArgumentBytes; // nothing for cdecl, which is not decorated
};
constexpr CallFunction CallFunctions[] = {
    {"StdNone", 0},    {"StdTwo", 8},   {"StdMixed", 28},           {"FastOne", 4},
    {"FastMixed", 16}, {"DllMain", 12}, {"CdeclTwo", std::nullopt},
};
constexpr const char* CallOrigins[] = {
    "calls-i686-pc-windows-msvc.obj", "calls-i686-pc-windows-msvc.dll",
    "calls-i686-w64-windows-gnu.o", "calls-i686-w64-windows-gnu.dll"};

const CallFunction* CallFunctionIn(const std::string& name) {
    for (const CallFunction& function : CallFunctions) {
        const std::string text = function.Name;
        const std::size_t at = name.find(text);
        // The function's name, with nothing but decoration around it.
        if (at != std::string::npos && at <= 1 &&
            (at + text.size() == name.size() || name[at + text.size()] == '@'))
            return &function;
    }
    return nullptr;
}

TEST(DecoratedNames, TheBuildReadNamesFromEveryObjectAndDll) {
    std::map<std::string, std::size_t> perOrigin;
    for (const DecoratedName& row : DecoratedNames())
        ++perOrigin[row.Origin];
    for (const char* target : {"x86_64-pc-windows-msvc", "i686-pc-windows-msvc",
                               "x86_64-w64-windows-gnu", "i686-w64-windows-gnu"})
        EXPECT_GE(perOrigin[std::string("decorated-") + target + ".o"], 40u) << target;
    for (const char* origin : CallOrigins)
        EXPECT_GE(perOrigin[origin], 3u) << origin;
}

// Each name of the other ABI's scheme, and every C name: nothing, or the call decoration taken
// off as the function's types say.
TEST(DecoratedNames, CNamesGiveTheirArgumentBytesOrNothing) {
    std::map<std::string, std::set<std::string>> seen;
    for (const DecoratedName& row : DecoratedNames()) {
        if (row.Scheme != "other")
            continue;
        SCOPED_TRACE(row.Origin + ": " + row.Name);
        const CallFunction* function = CallFunctionIn(row.Name);
        std::optional<std::string> expected;
        if (function) {
            seen[row.Origin].insert(function->Name);
            if (function->ArgumentBytes)
                expected = std::string(function->Name) + " (" +
                           std::to_string(*function->ArgumentBytes) + " bytes of arguments)";
        }
        EXPECT_EQ(Show(DemangleBytes(row.Name)), Show(expected));
    }
    // The exported functions are in each object and DLL; DllMain only where it is defined.
    for (const char* origin : CallOrigins)
        for (const char* function :
             {"StdNone", "StdTwo", "StdMixed", "FastOne", "FastMixed", "CdeclTwo"})
            EXPECT_TRUE(seen[origin].contains(function)) << function << " in " << origin;
}

// The Text form converts through the ANSI code page, as the names came from the image; a name
// beyond ASCII comes back as the same characters.
TEST(DecoratedNames, TextFormAgreesWithTheBytesForm) {
    std::size_t beyondAscii = 0;
    for (const DecoratedName& row : DecoratedNames()) {
        SCOPED_TRACE(row.Origin + ": " + row.Name);
        const std::optional<std::string> bytes = DemangleBytes(row.Name);
        const std::optional<Text> text = Demangle(FromAnsi(row.Name));
        ASSERT_EQ(text.has_value(), bytes.has_value());
        if (!text)
            continue;
        EXPECT_TRUE(*text == FromAnsi(*bytes));
        if (row.Name.find("Caf\xC3\xA9") != std::string::npos) {
            ++beyondAscii;
            EXPECT_NE(text->find(FromAnsi("Caf\xC3\xA9")), Text::npos);
        }
    }
    // One in each of the four objects; Wine's dbghelp gives nothing for the two of MSVC.
#ifdef _WIN32
    EXPECT_GE(beyondAscii, 2u);
#else
    EXPECT_EQ(beyondAscii, 4u);
#endif
}

#ifdef _WIN32

// The identifiers of the program's own that a name spells out (namespaces, classes, functions,
// variables): the words of LLVM's text that the decorated name holds too. Whatever each
// platform's demangler adds or leaves out (__ptr64, spaces, "dtor" or "destructor"), these are
// the entity's own.
std::vector<std::string> SpelledIdentifiers(const DecoratedName& row) {
    std::vector<std::string> words;
    const std::string& text = *row.Llvm;
    for (std::size_t i = 0; i < text.size();) {
        const auto isWordByte = [&](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '_' || static_cast<unsigned char>(c) >= 0x80;
        };
        if (!isWordByte(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isWordByte(text[end]))
            ++end;
        std::string word = text.substr(i, end - i);
        if (word.size() > 2 && row.Name.find(word) != std::string::npos)
            words.push_back(std::move(word));
        i = end;
    }
    return words;
}

// Constructs that dbghelp may not know: Wine's does not demangle std::nullptr_t ($$T),
// lambdas, or identifiers beyond ASCII, and gives nothing for such names.
bool DbgHelpMayRefuse(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return name.find("$$T") != std::string::npos || name.find("<lambda_") != std::string::npos;
}

// Windows's own demanglers word names their own way; each answer names the same entity as
// LLVM's. The C++ runtime demangles every Itanium name that LLVM does, dbghelp every MSVC name
// but those with constructs it may not know.
TEST(DecoratedNames, CppNamesDemangleToTheEntitiesThatLlvmNames) {
    std::size_t demangled = 0;
    for (const DecoratedName& row : DecoratedNames()) {
        if (row.Scheme == "other" || !row.Llvm)
            continue;
        SCOPED_TRACE(row.Origin + ": " + row.Name + " (LLVM: " + *row.Llvm + ")");
        const std::optional<std::string> text = DemangleBytes(row.Name);
        if (!text) {
            EXPECT_TRUE(row.Scheme == "microsoft" && DbgHelpMayRefuse(row.Name))
                << "Windows does not demangle it";
            continue;
        }
        ++demangled;
        const std::vector<std::string> identifiers = SpelledIdentifiers(row);
        EXPECT_FALSE(identifiers.empty());
        for (const std::string& identifier : identifiers)
            EXPECT_NE(text->find(identifier), std::string::npos)
                << identifier << " is not in \"" << *text << "\"";
    }
    EXPECT_GE(demangled, 150u);
}

// A few of Windows's answers, word for word as dbghelp (here Wine's) and mingw's C++ runtime
// give them, where they differ from LLVM's.
TEST(DecoratedNames, WindowsWordsNamesInItsOwnWay) {
    struct Answer {
        const char* Name;
        const char* Text;
    };
    const Answer answers[] = {
        {"?Size@Widget@orvane_names@@QEBAHHN@Z",
         "public: int __cdecl orvane_names::Widget::Size(int,double)const __ptr64"},
        {"??_GWidget@orvane_names@@UEAAPEAXI@Z",
         "public: virtual void * __ptr64 __cdecl orvane_names::Widget::`scalar deleting "
         "destructor'(unsigned int) __ptr64"},
        {"?Size@Widget@orvane_names@@QBEHHN@Z",
         "public: int __thiscall orvane_names::Widget::Size(int,double)const"},
        {"_ZN12orvane_names9TakesNullEDn", "orvane_names::TakesNull(decltype(nullptr))"},
        {"__ZZN12orvane_names10WithLambdaEiENKUliE_clEi",
         "orvane_names::WithLambda(int)::{lambda(int)#1}::operator()(int) const"},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.Name);
        // Names that clang wrote, not typed here.
        bool compiled = false;
        for (const DecoratedName& row : DecoratedNames())
            compiled = compiled || row.Name == answer.Name;
        EXPECT_TRUE(compiled);
        EXPECT_EQ(Show(DemangleBytes(answer.Name)), Show(std::string(answer.Text)));
    }
}

#else

// On Linux the demanglers are LLVM's, the same code as its tools: the same text, to the byte.
TEST(DecoratedNames, CppNamesDemangleAsLlvmsToolsSay) {
    std::size_t demangled = 0;
    for (const DecoratedName& row : DecoratedNames()) {
        if (row.Scheme == "other")
            continue;
        SCOPED_TRACE(row.Origin + ": " + row.Name);
        EXPECT_EQ(Show(DemangleBytes(row.Name)), Show(row.Llvm));
        demangled += row.Llvm.has_value();
    }
    EXPECT_GE(demangled, 160u);
}

#endif

} // namespace
} // namespace orvane
