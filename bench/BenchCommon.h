// What the benchmark programs that time their runs themselves share: a clock in milliseconds,
// the median of a run's times, and the line that prints them.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace orvane::bench {

// Milliseconds since a fixed start: QueryPerformanceCounter on Windows, the steady clock
// elsewhere.
inline double NowMs() {
#ifdef _WIN32
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticksPerMs;
#else
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
#endif
}

inline double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    return n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
}

// One line: the name, padded to nameWidth, then the median, the least and the most of the times
// (at least one), each with `decimals` digits after the point.
inline void PrintTimes(const char* name, const std::vector<double>& ms, int nameWidth = 16,
                       int decimals = 1) {
    const auto [least, most] = std::minmax_element(ms.begin(), ms.end());
    std::printf("%-*s median %8.*f ms   min %8.*f ms   max %8.*f ms\n", nameWidth, name, decimals,
                Median(ms), decimals, *least, decimals, *most);
}

} // namespace orvane::bench
