// Work on many threads, results in order: what lets orvane-exports read files in parallel and
// still print the same bytes on every run.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace orvane::cli {

// How many results per thread may be made ahead of the one the caller waits for. A file that
// takes long to read holds up the output behind it; this much slack lets the other threads go
// on meanwhile, and still bounds the results held at once.
inline constexpr std::size_t ResultsAheadPerJob = 4;

// Calls make(i, result) for each i below count on up to jobs threads, and take(i, result) on
// the calling thread in the order of i, each as soon as it and all before it are made. At most
// jobs results are being made at once, and a thread starts on i only while fewer than
// ResultsAheadPerJob * jobs results are being made or wait to be taken, which bounds the
// memory they hold. When take returns false, nothing more is started and the call returns once
// the threads are done. make must not throw.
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
        bool Done = false;
    };
    std::vector<Slot> slots(count);
    std::mutex lock;
    std::condition_variable madeOne; // a slot is done
    std::condition_variable tookOne; // a slot was taken, or the run stops
    std::size_t next = 0;            // the next i to start
    std::size_t taken = 0;           // how many the caller has taken
    bool stop = false;

    const std::size_t ahead = ResultsAheadPerJob * jobs;
    const auto work = [&] {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            tookOne.wait(held, [&] { return stop || next >= count || next < taken + ahead; });
            if (stop || next >= count)
                return;
            const std::size_t i = next++;
            held.unlock();
            make(i, slots[i].Made);
            held.lock();
            slots[i].Done = true;
            madeOne.notify_all();
        }
    };

    std::vector<std::thread> threads;
    const std::size_t threadCount = jobs < count ? jobs : count;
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

    for (std::size_t i = 0; i < count; ++i) {
        Result result;
        {
            std::unique_lock<std::mutex> held(lock);
            madeOne.wait(held, [&] { return slots[i].Done; });
            result = std::move(slots[i].Made);
            slots[i].Made = Result();
        }
        const bool more = take(i, result);
        {
            const std::lock_guard<std::mutex> held(lock);
            taken = i + 1;
            stop = !more;
        }
        tookOne.notify_all();
        if (!more)
            break;
    }
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace orvane::cli
