#include "commands/WidestEntry.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvane {
namespace {

struct Candidate {
    std::int64_t Estimate;
    std::int32_t Index;
};

// Wider first; of two estimated alike, the earlier entry.
bool Wider(const Candidate& a, const Candidate& b) {
    return a.Estimate != b.Estimate ? a.Estimate > b.Estimate : a.Index < b.Index;
}

constexpr std::size_t BlockLength = 8;

// How many blocks of eight characters two entries share at their start.
std::size_t SharedBlocks(const char16_t* a, const char16_t* b, std::size_t Blocks) {
    for (std::size_t block = 0; block < Blocks; ++block)
        if (std::memcmp(a + block * BlockLength, b + block * BlockLength,
                        BlockLength * sizeof(char16_t)) != 0)
            return block;
    return Blocks;
}

// The estimates of ASCII entries one after another. Export names come sorted, so an entry
// mostly starts as the one before it does: the advances of the blocks of eight characters they
// share are kept, summed once, and only the rest of the entry is looked up.
class AsciiAdvanceSums {
public:
    explicit AsciiAdvanceSums(const std::array<std::int32_t, 128>& Ascii) : Ascii(Ascii) {}

    std::int64_t Sum(const char16_t* Chars, std::size_t Length) {
        const std::size_t blocks = Length / BlockLength;
        const std::size_t shared =
            SharedBlocks(Chars, Previous, std::min(blocks, PreviousLength / BlockLength));
        if (Running.size() < blocks + 1)
            Running.resize(blocks + 1);
        // Running[block] is the sum of the advances of the entry's blocks before it.
        for (std::size_t block = shared; block < blocks; ++block) {
            const char16_t* eight = Chars + block * BlockLength;
            Running[block + 1] = Running[block] +
                                 ((Ascii[eight[0] & 0x7Fu] + Ascii[eight[1] & 0x7Fu]) +
                                  (Ascii[eight[2] & 0x7Fu] + Ascii[eight[3] & 0x7Fu])) +
                                 ((Ascii[eight[4] & 0x7Fu] + Ascii[eight[5] & 0x7Fu]) +
                                  (Ascii[eight[6] & 0x7Fu] + Ascii[eight[7] & 0x7Fu]));
        }
        std::int64_t sum = Running[blocks];
        for (std::size_t i = blocks * BlockLength; i < Length; ++i)
            sum += Ascii[Chars[i] & 0x7Fu];
        Previous = Chars;
        PreviousLength = Length;
        return sum;
    }

private:
    const std::array<std::int32_t, 128>& Ascii;
    std::vector<std::int64_t> Running = {0};
    const char16_t* Previous = nullptr;
    std::size_t PreviousLength = 0;
};

} // namespace

std::int32_t WidestEntryWidth(const EntryStore& Store,
                              const std::function<std::int32_t(std::u16string_view)>& Measure,
                              const EntryAdvances& Advances, double Slack,
                              std::int32_t MeasureLimit) {
    const std::int32_t count = Store.Count();
    if (count == 0 || MeasureLimit <= 0)
        return 0;
    const std::size_t limit = std::min<std::size_t>(std::size_t(count), std::size_t(MeasureLimit));
    const std::int64_t widestAscii =
        *std::max_element(Advances.Ascii.begin(), Advances.Ascii.end());

    AsciiAdvanceSums ascii(Advances.Ascii);
    // The entries estimated widest so far, as a heap whose top is the narrowest of them.
    std::vector<Candidate> widest;
    widest.reserve(limit + 1);
    const char16_t* chars = Store.Data();
    std::size_t start = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t end = Store.End(i);
        const std::size_t length = end - start;
        const bool full = widest.size() == limit;
        const bool isAscii = Store.IsAscii(i);
        // An ASCII entry no wider than the narrowest kept even if all its characters were the
        // widest loses to it (it comes later), and is not summed.
        if (isAscii && full &&
            static_cast<std::int64_t>(length) * widestAscii <= widest.front().Estimate) {
            start = end;
            continue;
        }
        const Candidate entry{
            isAscii ? ascii.Sum(chars + start, length)
                    : Advances.BeyondAscii(std::u16string_view(chars + start, length)),
            i};
        start = end;
        if (full) {
            if (!Wider(entry, widest.front()))
                continue;
            std::pop_heap(widest.begin(), widest.end(), Wider);
            widest.back() = entry;
        } else {
            widest.push_back(entry);
        }
        std::push_heap(widest.begin(), widest.end(), Wider);
    }
    std::sort_heap(widest.begin(), widest.end(), Wider);

    std::int32_t width = 0;
    for (const Candidate& entry : widest) {
        const double estimate = static_cast<double>(entry.Estimate) / EntryAdvances::UnitsPerPixel;
        // No entry from here on is estimated wider, so none can be wider than this bound.
        if (estimate * (1 + Slack) + 2 <= width)
            break;
        width = std::max(width, Measure(Store.At(entry.Index)));
    }
    return width;
}

} // namespace orvane
