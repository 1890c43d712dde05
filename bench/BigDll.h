// The Google Benchmark programs' DLL of 65,535 export names (ORVANE_BIG_DLL, linked by
// bench/CMakeLists.txt), and EnumAPIs over it with a receiver that only counts: the floor that
// they measure the rest against.
#pragma once

#include "common/Text.h"
#include "enumeration/ApiEnumeration.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#ifndef ORVANE_BIG_DLL
#error "ORVANE_BIG_DLL names the benchmarks' DLL"
#endif

namespace orvane::bench {

inline Text BigDll() {
    const char* path = ORVANE_BIG_DLL;
    return Text(path, path + std::char_traits<char>::length(path));
}

// Lists the big DLL once per iteration; returns how many names the receiver was given in all.
inline std::int64_t EnumerateBigDllCounting(benchmark::State& state) {
    Text path = BigDll();
    ApiEnumeration enumeration;
    std::int64_t count = 0;
    enumeration.GotAPI = [&](Text&, Bool16&) { ++count; };
    for (auto _ : state)
        enumeration.EnumAPIs(path);
    return count;
}

} // namespace orvane::bench
