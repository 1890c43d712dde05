// Tells, without demangling, that a name's demangled form cannot hold a text that the name
// itself does not hold, so that a search demangles only the names that it may find that way.
//
// The demanglers used on Linux (LLVM's) build a demangled name from the identifiers of the
// mangled one, copied whole, and from text of their own: keywords and builtin types
// ("unsigned", "__cdecl"), the Itanium abbreviations ("St" for "std", "Sa" for
// "std::allocator"), operator and special names ("operator", "`vftable'", "typeinfo for"),
// and numbers. Between two of those pieces there is always a character that no identifier
// holds (':', '<', ' ', '(', ...). So a text of three or more letters and underscores, which
// is no part of any of their own words, lies in the demangled form only if it lies in one of
// the copied identifiers, that is in the name. What the filter does not rule out:
//
//   - texts with digits or other characters (numbers are written anew: MSVC's "$00" is "1"),
//     and texts of one or two letters (the suffixes of literals: "5ul");
//   - names beyond ASCII, whose bytes the search decodes and folds as characters;
//   - Itanium names with a floating-point literal ("Lf40a00000E"), written in hexadecimal
//     with letters of their own.
//
// On Windows the demanglers are dbghelp's and the C++ runtime's, whose words are their own:
// there the filter rules out nothing.
#pragma once

#include <string_view>

namespace orvane {

class DemangledTextFilter {
public:
    // The text as the search compares it: folded, all ASCII (common/CaseFolding.h).
    explicit DemangledTextFilter(std::string_view foldedAscii);

    // False only when name's demangled form, folded as the search folds it, cannot hold the
    // text, given that name itself does not.
    bool MayHold(std::string_view name) const;

private:
    bool RulesOut = false; // whether the text is one that the filter can rule out at all
};

} // namespace orvane
