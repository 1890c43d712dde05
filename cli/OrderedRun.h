// Work on many threads, results in order: what lets orvane-exports read files in parallel and
// still print the same bytes on every run.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace orvane::cli {

// How many results per thread may be made ahead of the one the caller waits for. A file that
// takes long to read holds up the output behind it; this much slack lets the other threads go
// on meanwhile, and still bounds the results held at once.
inline constexpr std::size_t ResultsAheadPerJob = 4;

// Calls make(i, result) for each i below count on up to jobs threads, the calling thread one of
// them, and take(i, result) on the calling thread in the order of i, each as soon as it and all
// before it are made. At most jobs results are being made at once, and a thread starts on i only
// while i lies fewer than ResultsAheadPerJob * jobs places after the last one taken, which bounds
// the memory that the results hold. When take returns false, nothing more is started and the call
// returns once the threads are done. make must not throw.
//
// Threads wake one another only when one waits: a thread that made a result wakes the caller
// only if the caller waits for that very result, and the caller wakes the threads only if one
// waits for room. Every file is one result, and a lock taken for each would be felt.
template <typename Result, typename Make, typename Take>
void RunInOrder(std::size_t count, std::size_t jobs, Make make, Take take) {
    const auto oneByOne = [&] {
        for (std::size_t i = 0; i < count; ++i) {
            Result result;
            make(i, result);
            if (!take(i, result))
                return;
        }
    };
    if (jobs <= 1 || count <= 1) {
        oneByOne();
        return;
    }

    struct Slot {
        Result Made;
        std::atomic<bool> Done{false};
    };
    const std::unique_ptr<Slot[]> slots(new Slot[count]);
    constexpr std::size_t Nobody = static_cast<std::size_t>(-1);
    const std::size_t ahead = ResultsAheadPerJob * jobs;
    std::atomic<std::size_t> next{0};           // the next i that a thread takes on
    std::atomic<std::size_t> taken{0};          // how many the caller has taken
    std::atomic<std::size_t> awaited{Nobody};   // the i that the caller waits for
    std::atomic<std::size_t> waitingThreads{0}; // threads waiting for room
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable made; // the awaited result is done
    std::condition_variable room; // taken moved on, or the run stops

    const auto work = [&] {
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= count || stop.load())
                return;
            if (i >= taken.load() + ahead) {
                std::unique_lock<std::mutex> held(lock);
                waitingThreads.fetch_add(1);
                room.wait(held, [&] { return stop.load() || i < taken.load() + ahead; });
                waitingThreads.fetch_sub(1);
                if (stop.load())
                    return;
            }
            make(i, slots[i].Made);
            slots[i].Done.store(true);
            if (awaited.load() == i) {
                const std::lock_guard<std::mutex> held(lock);
                made.notify_one();
            }
        }
    };

    // The caller makes results too, while the one it waits for is not done: jobs - 1 threads
    // beside it. A caller that only waited would be woken for nearly every result of a run of
    // small files, and on jobs cores it would take one from the threads each time.
    std::vector<std::thread> threads;
    const std::size_t threadCount = (jobs < count ? jobs : count) - 1;
    threads.reserve(threadCount);
    for (std::size_t t = 0; t < threadCount; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // the system has no more threads to give: go on with those started
        }
    }
    if (threads.empty()) {
        oneByOne();
        return;
    }

    // The next index that no thread took, within the bound; Nobody when there is none.
    const auto claim = [&] {
        std::size_t k = next.load();
        while (k < count && k < taken.load() + ahead) {
            if (next.compare_exchange_weak(k, k + 1))
                return k;
        }
        return Nobody;
    };
    for (std::size_t i = 0; i < count; ++i) {
        while (!slots[i].Done.load()) {
            const std::size_t k = claim();
            if (k != Nobody) {
                make(k, slots[k].Made);
                slots[k].Done.store(true);
                continue;
            }
            std::unique_lock<std::mutex> held(lock);
            awaited.store(i);
            made.wait(held, [&] { return slots[i].Done.load(); });
            awaited.store(Nobody);
        }
        Result result = std::move(slots[i].Made);
        slots[i].Made = Result();
        const bool more = take(i, result);
        if (!more)
            stop.store(true);
        taken.store(i + 1);
        if (!more || waitingThreads.load() != 0) {
            const std::lock_guard<std::mutex> held(lock);
            room.notify_all();
        }
        if (!more)
            break;
    }
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace orvane::cli
