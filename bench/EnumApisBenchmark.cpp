// EnumAPIs and the reader behind it on the DLL of 65,535 names, with a receiver that only
// counts: the enumerator's own cost, without output; and the whole export table of the same DLL
// read in the same way, file opened and closed.
#include "common/Text.h"
#include "enumeration/ApiEnumeration.h"
#include "enumeration/ExportNameReader.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

orvane::Text BigDll() {
    const char* path = ORVANE_BIG_DLL;
    return orvane::Text(path, path + std::char_traits<char>::length(path));
}

void EnumApisCounting(benchmark::State& state) {
    orvane::Text path = BigDll();
    orvane::ApiEnumeration enumeration;
    std::int64_t count = 0;
    enumeration.GotAPI = [&](orvane::Text&, orvane::Bool16&) { ++count; };
    for (auto _ : state)
        enumeration.EnumAPIs(path);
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

} // namespace

BENCHMARK_MAIN();
