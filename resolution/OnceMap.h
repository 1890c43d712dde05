// A map whose values are each made once, on first use, however many threads ask for them at
// once; a value made stays, at the same address, until the map goes.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orvane {

template <typename Value> class OnceMap {
public:
    // The value for key, made by make() if no thread has made it yet. Threads that ask for the
    // same key meanwhile wait for it; others do not.
    const Value& Get(const std::string& key, const std::function<Value()>& make) {
        std::shared_ptr<Slot> slot;
        {
            std::lock_guard lock(Guard);
            std::shared_ptr<Slot>& found = Slots[key];
            if (!found)
                found = std::make_shared<Slot>();
            slot = found;
        }
        std::call_once(slot->Once, [&] { slot->Made = std::make_unique<Value>(make()); });
        return *slot->Made;
    }

private:
    struct Slot {
        std::once_flag Once;
        std::unique_ptr<Value> Made;
    };
    std::mutex Guard;
    std::unordered_map<std::string, std::shared_ptr<Slot>> Slots;
};

} // namespace orvane
