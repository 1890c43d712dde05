// How long a decorated name's demangled text can grow, estimated from above before a demangler
// sees the name.
//
// Both C++ decoration schemes let a name refer back to what it has already spelled out: MSVC with
// the digits 0 to 9 (one of the names or parameter types written earlier), the Itanium ABI with
// substitutions (S_, S0_, ...), template parameters (T_, T0_, ...), constructor and destructor
// names that repeat their class's name, and pack expansions that repeat a pattern once for each
// element of a pack. The demanglers print each reference in full, so a part that refers twice to
// the part before it doubles the text: 200 bytes can stand for gigabytes, and the demanglers
// would run until memory runs out. Neither LLVM's demanglers nor dbghelp's or the C++ runtime's
// bound their output.
//
// The estimate reads the name once, byte by byte, without parsing it. Each byte counts one; a
// reference counts as much as everything before it, since whatever it names lies there. Where
// the same thing is named again, it counts what it counted the first time: an Itanium
// substitution names one part for the whole name, and no part is larger than the estimate where
// a part completed after it was first used; an MSVC digit repeated within one run of digits
// names the same entry. After a pack expansion, everything counts once for each element that a
// pack could hold, except in the common f(Args&&...) form, whose parameter prints whole once.
// A byte sequence that merely looks like a reference inside an identifier only makes the
// estimate larger. The estimate is thus never smaller than the text divided by the most that one
// byte prints (a few dozen characters, such as "std::basic_string<char, ...>" for "Ss").
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane {

// Names up to this estimate are demangled. The exports of real libraries stay far below it: the
// C++ runtime's, Qt's and MSVC's C++ library's (as Wine has them) reach 2^16 at most; of the
// 67,000 template-heavy exports of LLVM's own libraries, one in a thousand goes beyond. The
// demanglers write at most a few million characters for a name at the limit, in milliseconds.
inline constexpr std::uint64_t MaxExpansionBound = std::uint64_t{1} << 18;

enum class DecorationScheme { Microsoft, Itanium };

// True when the estimate for name stays within MaxExpansionBound. One reading takes time a
// little more than linear in the name's length (a tenth of a millisecond for the longest); a
// name that names a conversion operator's template arguments before it spells them gets a few
// more readings.
bool ExpansionIsBounded(std::string_view name, DecorationScheme scheme);

} // namespace orvane
