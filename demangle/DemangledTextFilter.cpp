#include "demangle/DemangledTextFilter.h"

#include <algorithm>
#include <array>

namespace orvane {
namespace {

// Every word of letters and underscores that the demanglers write of their own, folded: C++
// keywords and builtin types, calling conventions and qualifiers, the Itanium abbreviations
// and special names, MSVC's special names, and the text of stdcall and fastcall decorations
// ("Name (8 bytes of arguments)"). A text inside one of them is always demangled; a word too
// many costs only time.
constexpr auto OwnWords = std::to_array<std::string_view>({
    // types and keywords
    "void",
    "bool",
    "char",
    "signed",
    "unsigned",
    "short",
    "int",
    "long",
    "float",
    "double",
    "wchar_t",
    "char8_t",
    "char16_t",
    "char32_t",
    "__int8",
    "__int16",
    "__int32",
    "__int64",
    "__int128",
    "__float80",
    "__float128",
    "_float16",
    "__bf16",
    "_bitint",
    "decimal16",
    "decimal32",
    "decimal64",
    "decimal128",
    "_accum",
    "_fract",
    "_sat",
    "auto",
    "decltype",
    "nullptr",
    "nullptr_t",
    "const",
    "volatile",
    "restrict",
    "__restrict",
    "__unaligned",
    "__ptr64",
    "__ptr32",
    "__sptr",
    "__uptr",
    "__w64",
    "__based",
    "extern",
    "public",
    "private",
    "protected",
    "static",
    "virtual",
    "class",
    "struct",
    "union",
    "enum",
    "typename",
    "template",
    "operator",
    "new",
    "delete",
    "co_await",
    "noexcept",
    "throw",
    "sizeof",
    "alignof",
    "typeid",
    "__uuidof",
    "const_cast",
    "static_cast",
    "dynamic_cast",
    "reinterpret_cast",
    "true",
    "false",
    "this",
    "requires",
    "ull",
    "complex",
    "imaginary",
    "half",
    "pixel",
    "vector",
    "enable_if",
    "abi",
    "objc_object",
    "objcproto",
    "id",
    "mut",
    "usize",
    "isize",
    "fn",
    "str",
    "dyn",
    "shim",
    "main",
    // calling conventions and attributes
    "__cdecl",
    "__pascal",
    "__stdcall",
    "__fastcall",
    "__thiscall",
    "__vectorcall",
    "__clrcall",
    "__eabi",
    "__regcall",
    "__swiftcall",
    "__swiftasynccall",
    "__attribute__",
    "__vectorcall",
    // the standard library's abbreviated names
    "std",
    "allocator",
    "basic_string",
    "string",
    "char_traits",
    "basic_istream",
    "istream",
    "basic_ostream",
    "ostream",
    "basic_iostream",
    "iostream",
    // Itanium special names
    "vtable",
    "vtt",
    "for",
    "typeinfo",
    "name",
    "construction",
    "in",
    "guard",
    "variable",
    "reference",
    "temporary",
    "thunk",
    "to",
    "non",
    "covariant",
    "return",
    "transaction",
    "clone",
    "global",
    "constructors",
    "destructors",
    "keyed",
    "thread",
    "local",
    "initialization",
    "routine",
    "wrapper",
    "initializer",
    "lambda",
    "unnamed",
    "type",
    "anonymous",
    "namespace",
    "block",
    "literal",
    "invocation",
    "function",
    "default",
    "arg",
    "parm",
    "fp",
    "interface",
    "classinfo",
    "moduleinfo",
    "dictionary",
    "objc",
    // MSVC special names
    "vftable",
    "vbtable",
    "vcall",
    "flat",
    "adjustor",
    "vtordisp",
    "vtordispex",
    "rtti",
    "base",
    "array",
    "descriptor",
    "at",
    "hierarchy",
    "complete",
    "object",
    "locator",
    "static",
    "ctor",
    "dtor",
    "closure",
    "copy",
    "constructor",
    "destructor",
    "deleting",
    "scalar",
    "vbase",
    "iterator",
    "eh",
    "managed",
    "dynamic",
    "atexit",
    "displacement",
    "map",
    "omni",
    "callsig",
    "udt",
    "returning",
    "placement",
    "security",
    "cookie",
    "generic",
    "parameter",
    "non",
    "local",
    "vftable",
    "template",
    "cli",
    "pin_ptr",
    "value",
    "item",
    "offset",
    "of",
    // stdcall and fastcall decorations
    "bytes",
    "arguments",
});

[[maybe_unused]] bool IsLetterOrUnderscore(char c) {
    return (c >= 'a' && c <= 'z') || c == '_';
}

bool IsAsciiBytes(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Whether the name holds what an Itanium floating-point literal looks like: 'L', the type
// ('f', 'd', 'e' or 'g'), hexadecimal digits and 'E'.
bool HoldsFloatLiteral(std::string_view name) {
    for (std::size_t at = name.find('L'); at != std::string_view::npos;
         at = name.find('L', at + 1)) {
        if (at + 1 >= name.size())
            return false;
        const char type = name[at + 1];
        if (type != 'f' && type != 'd' && type != 'e' && type != 'g')
            continue;
        std::size_t end = at + 2;
        while (end < name.size() && IsLowerHexDigit(name[end]))
            ++end;
        if (end > at + 2 && end < name.size() && name[end] == 'E')
            return true;
    }
    return false;
}

// Whether a text is letters and underscores, at least three, and in none of OwnWords.
bool IsWordOfNoDemangler(std::string_view text) {
    return text.size() >= 3 && std::all_of(text.begin(), text.end(), IsLetterOrUnderscore) &&
           std::none_of(OwnWords.begin(), OwnWords.end(), [&](std::string_view word) {
               return word.find(text) != std::string_view::npos;
           });
}

// OwnWords are those of LLVM's demanglers, which Windows does not use.
#if defined(_WIN32)
constexpr bool OwnWordsAreLlvms = false;
#else
constexpr bool OwnWordsAreLlvms = true;
#endif

} // namespace

DemangledTextFilter::DemangledTextFilter(std::string_view foldedAscii)
    : RulesOut(OwnWordsAreLlvms && IsWordOfNoDemangler(foldedAscii)) {}

bool DemangledTextFilter::MayHold(std::string_view name) const {
    return !RulesOut || !IsAsciiBytes(name) || HoldsFloatLiteral(name);
}

} // namespace orvane
