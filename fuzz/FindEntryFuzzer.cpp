// libFuzzer target: FindEntry, with its vectorised path over runs of ASCII entries, against a
// plain search that folds each entry and the needle in full and looks for one in the other.
//
// The input: two bytes for the range searched, then the needle and the entries, each byte one
// character of a small alphabet that mixes ASCII letters with characters that fold onto them
// or apart from them; byte 0xFF ends the needle or an entry.
#include "commands/EntrySearch.h"
#include "commands/EntryStore.h"
#include "common/CaseFolding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "entry search differs: %s\n", what);
    std::abort();
}

constexpr char16_t Alphabet[] = {
    u'a',      u'A',      u'b',      u'B', u'k', u'K', u's', u'S', u'_', u'@', u'?', u'0',
    u'\u017F', // LATIN SMALL LETTER LONG S, which folds to s
    u'\u212A', // KELVIN SIGN, which folds to k
    u'\u00DF', // LATIN SMALL LETTER SHARP S
    u'\u1E9E', // LATIN CAPITAL LETTER SHARP S, which folds to U+00DF
    u'\u0130', // LATIN CAPITAL LETTER I WITH DOT ABOVE
    u'\u00E9', u'\u00C9', u'\u0100',
};
constexpr std::uint8_t EndOfText = 0xFF;

// The first index in first..last (clamped) whose entry holds the needle, ignoring case.
std::int32_t PlainFind(const std::vector<std::u16string>& entries, const std::u16string& needle,
                       std::int32_t first, std::int32_t last) {
    first = std::max(first, 0);
    last = std::min(last, static_cast<std::int32_t>(entries.size()) - 1);
    const std::u32string folded = orvane::FoldText(needle);
    for (std::int32_t i = first; i <= last; ++i)
        if (orvane::FoldText(entries[static_cast<std::size_t>(i)]).find(folded) !=
            std::u32string::npos)
            return i;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    std::vector<std::u16string> texts(1);
    for (std::size_t i = 2; i < size; ++i) {
        if (data[i] == EndOfText)
            texts.emplace_back();
        else
            texts.back() += Alphabet[data[i] % std::size(Alphabet)];
    }
    const std::u16string needle = texts.front();
    const std::vector<std::u16string> entries(texts.begin() + 1, texts.end());
    orvane::EntryStore store;
    for (const std::u16string& entry : entries)
        store.Append(entry);
    // A range that may start before the first entry and end after the last.
    const std::int32_t first = static_cast<std::int32_t>(data[0] % 8) - 2;
    const std::int32_t last =
        static_cast<std::int32_t>(entries.size()) + 1 - static_cast<std::int32_t>(data[1] % 8);

    const std::int32_t found = orvane::FindEntry(store, needle, first, last);
    if (found != PlainFind(entries, needle, first, last))
        Fail("FindEntry and the plain search name different entries");
    return 0;
}
