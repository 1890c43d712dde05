// Listing the big DLL into the window and searching the filled list, beside the enumerator
// alone on the same file; and the bytes that the filled list takes. Runs on Qt's offscreen
// platform.
#include "bench/window/BenchWindow.h"
#include "common/Bool16.h"
#include "enumeration/ApiEnumeration.h"
#include "window/ApiListBox.h"
#include "window/QtWindowServices.h"
#include "window/frmViewAPIs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace orvane {
namespace {

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void EnumeratorAlone(benchmark::State& state) {
    ApiEnumeration enumeration;
    std::int64_t names = 0;
    enumeration.GotAPI = [&names](Text&, Bool16& ContinueEnum) {
        ++names;
        ContinueEnum = TrueBool;
    };
    Text path = BigDll;
    for (auto _ : state) {
        names = 0;
        enumeration.EnumAPIs(path);
        benchmark::DoNotOptimize(names);
    }
    state.counters["names"] = static_cast<double>(names);
}

// The Open command with an answered prompt: clears the list, enumerates, and hands every row
// to the view at once.
void ListIntoWindow(benchmark::State& state) {
    BenchWindow window;
    for (auto _ : state)
        window.Open();
    state.counters["entries"] = window.Services->ListCount();
}

// The first listing of a new window, whose list grows its buffers from nothing.
void ListIntoNewWindow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchWindow>();
        state.ResumeTiming();
        window->Open();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// The same, and then the event loop lays out and paints the filled list.
void ListIntoWindowAndPaint(benchmark::State& state) {
    BenchWindow window;
    for (auto _ : state) {
        window.Open();
        QApplication::processEvents();
    }
    state.counters["entries"] = window.Services->ListCount();
}

// A Find that matches nothing: both passes over all 65,535 entries, then the message.
void FindNothing(benchmark::State& state, const char16_t* needle) {
    BenchWindow window;
    window.Open();
    QApplication::processEvents();
    window.Services->Answer = needle;
    window.Services->Boxes = 0;
    for (auto _ : state)
        window.Window.cmdFind_Click();
    if (window.Services->Boxes != static_cast<int>(state.iterations()))
        state.SkipWithError("the needle matched an entry");
}

// The list's context menu command of that text, as a user picks it.
QAction& ListCommand(BenchWindow& window, const char* text) {
    for (QAction* action : window.List->actions())
        if (action->text() == QLatin1String(text))
            return *action;
    throw std::runtime_error(std::string("no list command ") + text);
}

// The first details box after a listing: the listed file's whole export table read, the
// selected entry checked against it, demangled, and its box made. The listing itself is not
// timed.
void FirstDetailsAfterListing(benchmark::State& state) {
    BenchWindow window;
    QAction& details = ListCommand(window, "Details...");
    for (auto _ : state) {
        state.PauseTiming();
        window.Services->Boxes = 0;
        window.Open();
        window.Services->SetListIndex(window.Services->ListCount() / 2);
        state.ResumeTiming();
        details.trigger();
        if (window.Services->Boxes != 1) {
            state.SkipWithError("no details box");
            break;
        }
    }
}

// "Copy Table" after a listing: the table read, then every export as a row of text on the
// clipboard.
void CopyTableAfterListing(benchmark::State& state) {
    BenchWindow window;
    QAction& copy = ListCommand(window, "Copy Table");
    for (auto _ : state) {
        state.PauseTiming();
        window.Open();
        state.ResumeTiming();
        copy.trigger();
    }
    state.counters["bytes"] = static_cast<double>(QGuiApplication::clipboard()->text().size() * 2);
}

// Bytes that the first listing adds to the heap (the store, the view's rows), against the
// budget of twice the entries' UTF-16 size and 64 bytes per entry.
void FilledListMemory(benchmark::State& state) {
    for (auto _ : state) {
        BenchWindow window;
        const std::size_t before = HeapInUse();
        window.Open();
        QApplication::processEvents();
        const std::size_t after = HeapInUse();

        const std::int32_t count = window.Services->ListCount();
        double utf16 = 0;
        for (std::int32_t i = 0; i < count; ++i)
            utf16 += 2.0 * static_cast<double>(window.List->Model().Entries().At(i).size());
        const double cost = static_cast<double>(after) - static_cast<double>(before);
        state.counters["entries"] = count;
        state.counters["utf16_bytes"] = utf16;
        state.counters["list_bytes"] = cost;
        state.counters["list_bytes_per_entry"] = cost / count;
        state.counters["budget_bytes"] = 2 * utf16 + 64.0 * count;
        state.counters["of_budget"] = cost / (2 * utf16 + 64.0 * count);
    }
}

BENCHMARK(EnumeratorAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(ListIntoWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(ListIntoNewWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(ListIntoWindowAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNothing, ascii, u"no_such_name")->Unit(benchmark::kMillisecond);
// Shares a long stretch with every entry, so many places are compared in full.
BENCHMARK_CAPTURE(FindNothing, near_miss, u"extendedforbench_7")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNothing, beyond_ascii, u"no_such_n\u00E4me")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstDetailsAfterListing)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyTableAfterListing)->Unit(benchmark::kMillisecond);
BENCHMARK(FilledListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvane

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
