// A map whose values are each made once, on first use, however many threads ask for them at
// once; a value made stays until the map goes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace orvane {

template <typename Key, typename Value> class OnceMap {
public:
    // The value for key, made by make(key) if no thread has made it yet. Threads that ask for
    // the same key meanwhile wait for it; others do not.
    const Value& Get(const Key& key, const std::function<Value(const Key&)>& make) {
        std::shared_ptr<Slot> slot;
        {
            std::lock_guard lock(Guard);
            std::shared_ptr<Slot>& found = Slots[key];
            if (!found)
                found = std::make_shared<Slot>();
            slot = found;
        }
        std::call_once(slot->Made, [&] { slot->Made_ = std::make_unique<Value>(make(key)); });
        return *slot->Made_;
    }

private:
    struct Slot {
        std::once_flag Made;
        std::unique_ptr<Value> Made_;
    };
    std::mutex Guard;
    std::map<Key, std::shared_ptr<Slot>> Slots;
};

} // namespace orvane
