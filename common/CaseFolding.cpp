#include "common/CaseFolding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace orvane {
namespace {

struct FoldPair {
    char32_t Code;
    char32_t Folded;
};

// Sorted by code point.
constexpr FoldPair FoldTable[] = {
#include "CaseFoldingTable.inc"
};

constexpr bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    const auto* found =
        std::lower_bound(std::begin(FoldTable), std::end(FoldTable), c,
                         [](const FoldPair& pair, char32_t code) { return pair.Code < code; });
    return found != std::end(FoldTable) && found->Code == c ? found->Folded : c;
}

std::u32string FoldText(std::u16string_view text) {
    std::u32string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
            ++i;
        }
        folded.push_back(FoldCase(c));
    }
    return folded;
}

bool ContainsFolded(std::u16string_view Entry, std::u32string_view FoldedNeedle) {
    if (FoldedNeedle.empty())
        return true;
    return FoldText(Entry).find(FoldedNeedle) != std::u32string::npos;
}

bool ContainsNoCase(std::u16string_view Entry, std::u16string_view Needle) {
    return ContainsFolded(Entry, FoldText(Needle));
}

} // namespace orvane
