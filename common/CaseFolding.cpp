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
        return FoldAscii(c);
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

bool FoldsToAscii(std::u32string_view FoldedNeedle) {
    return std::all_of(FoldedNeedle.begin(), FoldedNeedle.end(),
                       [](char32_t c) { return c < 0x80; });
}

// Most places hold neither case of the needle's first letter, and are passed over with two
// compares.
bool ContainsFoldedAscii(std::string_view Text, std::string_view FoldedAscii) {
    if (FoldedAscii.empty())
        return true;
    if (FoldedAscii.size() > Text.size())
        return false;
    const char first = FoldedAscii[0];
    const char firstUpper = first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    const std::size_t lastStart = Text.size() - FoldedAscii.size();
    for (std::size_t at = 0; at <= lastStart; ++at) {
        if (Text[at] != first && Text[at] != firstUpper)
            continue;
        std::size_t i = 1;
        while (i < FoldedAscii.size() && FoldAscii(Text[at + i]) == FoldedAscii[i])
            ++i;
        if (i == FoldedAscii.size())
            return true;
    }
    return false;
}

} // namespace orvane
