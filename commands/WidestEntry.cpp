#include "commands/WidestEntry.h"

#include <algorithm>
#include <vector>

namespace orvane {

std::int32_t WidestEntryWidth(const EntryStore& Store,
                              const std::function<std::int32_t(std::u16string_view)>& Measure,
                              const std::function<double(std::u16string_view)>& Estimate,
                              double Slack, std::int32_t MeasureLimit) {
    const std::int32_t count = Store.Count();
    if (count == 0 || MeasureLimit <= 0)
        return 0;
    std::vector<std::int32_t> order(static_cast<std::size_t>(count));
    std::vector<double> estimates(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        estimates[static_cast<std::size_t>(i)] = Estimate(Store.At(i));
    }
    const auto estimate = [&](std::int32_t i) { return estimates[static_cast<std::size_t>(i)]; };
    const auto wider = [&](std::int32_t a, std::int32_t b) {
        return estimate(a) != estimate(b) ? estimate(a) > estimate(b) : a < b;
    };
    const std::size_t candidates = std::min<std::size_t>(order.size(), std::size_t(MeasureLimit));
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(candidates), order.end(),
                      wider);

    std::int32_t widest = 0;
    for (std::size_t k = 0; k < candidates; ++k) {
        const std::int32_t i = order[k];
        // No entry from here on is estimated wider, so none can be wider than this bound.
        if (estimate(i) * (1 + Slack) + 2 <= widest)
            break;
        widest = std::max(widest, Measure(Store.At(i)));
    }
    return widest;
}

} // namespace orvane
