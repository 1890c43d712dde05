#include "commands/EntrySearch.h"

#include "common/CaseFolding.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane {
namespace {

// Searches the characters [Begin, End) of Data, which hold the whole entries First..Last, all
// of them ASCII, for the folded ASCII needle. A match must lie within one entry.
class AsciiRunSearch {
public:
    AsciiRunSearch(const EntryStore& Store, std::u16string_view Folded)
        : Store(Store), Data(Store.Data()), Folded(Folded) {
        FirstLower = Folded.front();
        LastLower = Folded.back();
    }

    std::int32_t Find(std::int32_t First, std::int32_t Last) const {
        const std::size_t begin = Store.Start(First);
        const std::size_t end = Store.End(Last);
        const std::size_t length = Folded.size();
        if (end - begin < length)
            return -1;
        const std::size_t lastStart = end - length; // the last place a match can begin
        std::int32_t entry = First;
        std::size_t p = begin;
#if defined(__SSE2__)
        // Sixteen places at a time. A place is a candidate when the needle's first and last
        // characters fit there with the case bit (0x20) set on both sides: that keeps every
        // match and lets a few non-letters through, which the full comparison turns away.
        const __m128i caseBit = _mm_set1_epi16(0x20);
        const __m128i first = _mm_set1_epi16(static_cast<short>(FirstLower | 0x20));
        const __m128i last = _mm_set1_epi16(static_cast<short>(LastLower | 0x20));
        const auto fits = [&](std::size_t at) {
            const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + at));
            const __m128i tail =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + at + length - 1));
            return _mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(head, caseBit), first),
                                 _mm_cmpeq_epi16(_mm_or_si128(tail, caseBit), last));
        };
        for (; p + 16 <= lastStart + 1; p += 16) {
            const __m128i low = fits(p);
            const __m128i high = fits(p + 8);
            if (_mm_movemask_epi8(_mm_or_si128(low, high)) == 0)
                continue;
            unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(low)) |
                            static_cast<unsigned>(_mm_movemask_epi8(high)) << 16;
            while (mask != 0) {
                const std::size_t at = p + static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
                if (const std::int32_t hit = Check(at, entry, Last); hit >= 0)
                    return hit;
                mask &= mask - 1; // each place sets two bits
                mask &= mask - 1;
            }
        }
#endif
        for (; p <= lastStart; ++p) {
            if (FoldAscii(Data[p]) != FirstLower)
                continue;
            if (const std::int32_t hit = Check(p, entry, Last); hit >= 0)
                return hit;
        }
        return -1;
    }

private:
    // Whether the needle matches at At within one entry; Entry follows the candidates, which
    // come in ascending order, to the entry that holds At.
    std::int32_t Check(std::size_t at, std::int32_t& entry, std::int32_t last) const {
        while (entry < last && Store.End(entry) <= at)
            ++entry;
        if (at + Folded.size() > Store.End(entry))
            return -1;
        for (std::size_t i = 0; i < Folded.size(); ++i)
            if (FoldAscii(Data[at + i]) != Folded[i])
                return -1;
        return entry;
    }

    const EntryStore& Store;
    const char16_t* Data;
    std::u16string_view Folded;
    char16_t FirstLower, LastLower;
};

} // namespace

std::int32_t FindEntry(const EntryStore& Store, std::u16string_view Needle, std::int32_t First,
                       std::int32_t Last) {
    First = std::max(First, 0);
    Last = std::min(Last, Store.Count() - 1);
    if (First > Last)
        return -1;
    if (Needle.empty())
        return First;

    // An ASCII entry can hold the needle only when it folds to ASCII (CaseFolding.h).
    const std::u32string foldedNeedle = FoldText(Needle);
    const bool foldsToAscii = FoldsToAscii(foldedNeedle);
    std::u16string folded(foldedNeedle.begin(), foldedNeedle.end());
    const AsciiRunSearch ascii(Store, folded);
    for (std::int32_t i = First; i <= Last;) {
        if (!Store.IsAscii(i)) {
            if (ContainsFolded(Store.At(i), foldedNeedle))
                return i;
            ++i;
            continue;
        }
        std::int32_t runLast = i;
        while (runLast < Last && Store.IsAscii(runLast + 1))
            ++runLast;
        if (foldsToAscii)
            if (const std::int32_t hit = ascii.Find(i, runLast); hit >= 0)
                return hit;
        i = runLast + 1;
    }
    return -1;
}

} // namespace orvane
