// EnumAPIs and the reader behind it on the DLL of 65,535 names, with a receiver that only
// counts: the enumerator's own cost, without output; and the whole export table of the same DLL
// read in the same way, file opened and closed.
#include "bench/BigDll.h"
#include "common/Text.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

using orvane::bench::BigDll;

void EnumApisCounting(benchmark::State& state) {
    const std::int64_t count = orvane::bench::EnumerateBigDllCounting(state);
    state.counters["names"] = benchmark::Counter(double(count), benchmark::Counter::kIsRate);
}
BENCHMARK(EnumApisCounting)->Unit(benchmark::kMillisecond);

void ReadExportNameBlockOnly(benchmark::State& state) {
    const orvane::Text path = BigDll();
    for (auto _ : state) {
        auto file = orvane::ImageFile::Open(path);
        if (!file) {
            state.SkipWithError("cannot open the DLL");
            break;
        }
        auto block = orvane::ReadExportNameBlock(*file);
        benchmark::DoNotOptimize(block.Names().data());
    }
}
BENCHMARK(ReadExportNameBlockOnly)->Unit(benchmark::kMillisecond);

// The whole table: at most twice ReadExportNameBlockOnly.
void ReadExportTableOnly(benchmark::State& state) {
    const orvane::Text path = BigDll();
    std::size_t exports = 0;
    for (auto _ : state) {
        const orvane::ExportTable table = orvane::ReadExportTable(path);
        exports = table.Size();
        benchmark::DoNotOptimize(exports);
    }
    if (exports != 65535)
        state.SkipWithError(("the table holds " + std::to_string(exports) + " exports").c_str());
}
BENCHMARK(ReadExportTableOnly)->Unit(benchmark::kMillisecond);

// The name block and the whole table read in turn, so that both meet the same load on a shared
// machine: table/names is the ratio of their times (the goal is at most 2).
void TableOverNameBlock(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const orvane::Text path = BigDll();
    std::chrono::duration<double> names{};
    std::chrono::duration<double> table{};
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            auto file = orvane::ImageFile::Open(path);
            if (!file) {
                state.SkipWithError("cannot open the DLL");
                break;
            }
            auto block = orvane::ReadExportNameBlock(*file);
            benchmark::DoNotOptimize(block.Names().data());
        }
        const auto between = Clock::now();
        {
            const orvane::ExportTable exports = orvane::ReadExportTable(path);
            benchmark::DoNotOptimize(exports.Size());
        }
        const auto end = Clock::now();
        names += between - start;
        table += end - between;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["names_ms"] = names.count() * 1e3 / double(state.iterations());
    state.counters["table_ms"] = table.count() * 1e3 / double(state.iterations());
    state.counters["table/names"] = table / names;
}
BENCHMARK(TableOverNameBlock)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
