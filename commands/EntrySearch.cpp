#include "commands/EntrySearch.h"

#include "common/ByteScan.h"
#include "common/CaseFolding.h"

#include <algorithm>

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
        // Each place where the needle's first and last characters fit, in ascending order.
        for (std::size_t p = begin;; ++p) {
            p = FindFoldedEnds(Data, p, lastStart, length, FirstLower, LastLower);
            if (p > lastStart)
                break;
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
