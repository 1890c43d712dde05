// "Copy Table" of the DLL of 65,535 names: the tab-separated table made from the export table,
// in UTF-8 both as the window's Copy Table hands it to the clipboard and as orvane-exports
// prints it, beside EnumAPIs alone with a receiver that only counts. The goal is the whole copy,
// the table read and its text made, within 3 times the enumerator alone.
#include "bench/BigDll.h"
#include "common/Text.h"
#include "enumeration/ExportTableReader.h"
#include "report/ExportJson.h"
#include "report/ExportTableText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using orvane::bench::BigDll;

void EnumeratorAlone(benchmark::State& state) {
    benchmark::DoNotOptimize(orvane::bench::EnumerateBigDllCounting(state));
}
BENCHMARK(EnumeratorAlone)->Unit(benchmark::kMillisecond);

// The window's Copy Table: the table read from the file and its text made for the clipboard.
void CopyTable(benchmark::State& state) {
    const orvane::Text path = BigDll();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const orvane::ExportTable table = orvane::ReadExportTable(path);
        const std::string text = orvane::ExportTableUtf8(table, orvane::PlatformLineEnd);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = 65535;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(CopyTable)->Unit(benchmark::kMillisecond);

// The text alone, from a table read already: orvane-exports --table and --json, without the
// output's writing.
void TableUtf8Only(benchmark::State& state) {
    const orvane::ExportTable table = orvane::ReadExportTable(BigDll());
    for (auto _ : state) {
        const std::string text = orvane::ExportTableUtf8(table, orvane::LineEnd::Lf);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(TableUtf8Only)->Unit(benchmark::kMillisecond);

void JsonOnly(benchmark::State& state) {
    const orvane::ExportTable table = orvane::ReadExportTable(BigDll());
    for (auto _ : state) {
        std::string text;
        orvane::AppendExportJson("big-exports.dll", table, orvane::LineEnd::Lf, text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(JsonOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
