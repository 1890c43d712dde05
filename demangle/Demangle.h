// The demangled form of an exported name, in the words of this platform's own demanglers: on
// Linux, LLVM's Demangle library (llvm::microsoftDemangle, llvm::itaniumDemangle); on Windows,
// dbghelp's UnDecorateSymbolName for names that MSVC decorates and the C++ runtime's
// abi::__cxa_demangle for names of the Itanium C++ ABI. The two platforms word some names
// differently, and each shows its own demangler's text.
//
// The library orvane_demangle (orvane::demangle) stands beside the core, so that a project that
// takes in orvane::core alone needs no LLVM.
#pragma once

#include "common/Text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Whether name starts with a mark of a C++ decoration: '?' (MSVC), "_Z" or "__Z" (Itanium).
template <typename Char> constexpr bool StartsAsCppName(std::basic_string_view<Char> name) {
    const auto startsWith = [name](std::string_view mark) {
        return name.size() >= mark.size() && std::equal(mark.begin(), mark.end(), name.begin());
    };
    return startsWith("?") || startsWith("_Z") || startsWith("__Z");
}

// Whether name holds one of the marks of the decorations that Demangle lists below: a leading
// '?', "_Z" or "__Z", or an '@'. Only such a name can demangle, and nearly every exported name
// is none, told apart by this check at a fraction of the demangler's cost.
template <typename Char> constexpr bool MayBeDecorated(std::basic_string_view<Char> name) {
    return StartsAsCppName(name) || name.find(Char('@')) != std::basic_string_view<Char>::npos;
}

// Names longer than this are not demangled. MSVC itself never writes a longer decorated name
// (it shortens longer ones to a hash), and the demanglers recurse about once for each byte of
// a nested name: the deepest name of this length takes LLVM's demanglers up to 512 KiB of
// stack, which every thread has by default (8 MiB on Linux; 2 MiB for mingw's programs on
// Windows, where a quarter of a megabyte is enough). A longer one could exhaust a thread's
// stack.
inline constexpr std::size_t MaxDemangledNameLength = 4096;

// The demangled form of exportName, or nothing when the name carries no decoration that
// demangles; callers then show the name as it is. What demangles:
//
//   ?Size@Widget@@QEBAHH@Z          names that MSVC decorates
//   _ZNK6Widget4SizeEi              names of the Itanium C++ ABI (mingw, clang), also with one
//   __ZNK6Widget4SizeEi             more underscore, as 32-bit objects carry them
//   _Name@8  @Name@8  Name@8        stdcall (MSVC's and mingw's export) and fastcall C names of
//                                   32-bit x86, written "Name (8 bytes of arguments)"
//
// Both C++ schemes let a name refer back to parts of itself, so that a few hundred bytes can
// stand for gigabytes of text; a name whose back references could expand it that far is not
// demangled (see ExpansionBound.h), and neither is one longer than MaxDemangledNameLength or one
// holding a NUL. No input crashes or hangs. Each platform's demanglers have limits of their own:
// on Windows, the C++ runtime takes no Itanium name longer than 1024 bytes, and Wine's dbghelp
// no MSVC name with identifiers beyond ASCII, std::nullptr_t or a lambda.
//
// Safe to call from any thread.
//
// Raises RaisedError (source "Demangler") 7 when a demangler runs out of memory, and on Windows
// 48 when the system's dbghelp.dll cannot be loaded or 453 when it lacks UnDecorateSymbolName.
std::optional<Text> Demangle(std::u16string_view exportName);

// The same over the name's bytes in the ANSI code page, as the enumerator reads them from the
// image (on POSIX the ANSI code page is UTF-8); the answer comes in the same encoding. Demangle
// converts with ToAnsi and FromAnsi around this.
std::optional<std::string> DemangleBytes(std::string_view exportName);

} // namespace orvane
