// The export table window on the big DLL, each beside its floor in the same run: opening to the
// first paint with rows beside the main window's listing and paint, a filter keystroke beside a
// bare loop that folds and searches the same names, sorts by name and by address (also on
// mingw's libstdc++-6.dll, thousands of C++ names), and the resident memory the open window adds
// beside the Copy Table text's size. Runs on Qt's offscreen platform.
#include "bench/window/BenchWindow.h"
#include "common/CaseFolding.h"
#include "enumeration/ExportTableReader.h"
#include "report/ExportTableText.h"
#include "resolution/ForwarderResolver.h"
#include "resolution/SystemFolders.h"
#include "window/ExportTableView.h"
#include "window/frmExportTable.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Sees the table view's first paint with rows.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (auto* view = qobject_cast<ExportTableView*>(watched->parent()))
                if (view->viewport() == watched && view->model()->rowCount() > 0)
                    Painted = true;
        return false;
    }
    bool Painted = false;
};

// Runs the event loop until the table has painted rows.
void UntilPainted(PaintWatch& watch) {
    while (!watch.Painted)
        QApplication::processEvents();
}

// The main window's listing of the big DLL, laid out and painted: the peer of opening the table.
void MainWindowListingAndPaint(benchmark::State& state) {
    BenchWindow window;
    for (auto _ : state) {
        window.Open();
        QApplication::processEvents();
    }
}

// Wine's msvcr120_app.dll: 1,333 of its exports forward, to msvcr120.dll beside it.
const Text ForwardingDll = u"/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/msvcr120_app.dll";

// Ctrl+T's work: a new table window reads the file, shows itself and paints its first rows.
void OpenToFirstPaint(benchmark::State& state, const Text& path) {
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    for (auto _ : state) {
        watch.Painted = false;
        QPointer<frmExportTable> window = frmExportTable::OpenFile(path);
        if (!window) {
            state.SkipWithError("the DLL did not open");
            break;
        }
        UntilPainted(watch);
        state.PauseTiming();
        delete window.data();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&watch);
}

void TableWindowOpenToFirstPaint(benchmark::State& state) {
    OpenToFirstPaint(state, BigDll);
}
void ForwardingTableOpenToFirstPaint(benchmark::State& state) {
    OpenToFirstPaint(state, ForwardingDll);
}
// FILL-BEGIN

// The same window from its opening until "Resolves to" is filled, its idle steps between the
// window's events, beside the resolver alone on every forwarder with a cache of its own.
void ForwardingTableOpenToFilled(benchmark::State& state) {
    for (auto _ : state) {
        QPointer<frmExportTable> window = frmExportTable::OpenFile(ForwardingDll);
        if (!window) {
            state.SkipWithError("the DLL did not open");
            break;
        }
        while (!window->Commands().ResolvedFilled())
            QApplication::processEvents();
        state.PauseTiming();
        delete window.data();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void ResolveEveryForwarderAlone(benchmark::State& state) {
    const ExportTable table = ReadExportTable(ForwardingDll);
    for (auto _ : state) {
        const ForwarderResolver resolver(SystemFolders::OfThisMachine(),
                                         std::make_shared<ModuleCache>());
        const ForwardingImage image(NativePath(ForwardingDll), table.Facts().Pe32Plus);
        std::size_t resolved = 0;
        for (std::size_t i = 0; i < table.Size(); ++i) {
            const ExportEntry entry = table.Entry(i);
            if (entry.Forwarder)
                resolved += resolver.Resolve(image, entry).Target ? 1u : 0u;
        }
        benchmark::DoNotOptimize(resolved);
        state.counters["resolved"] = static_cast<double>(resolved);
    }
}
// FILL-END

// An open table window on the big DLL, painted.
struct OpenTable {
    explicit OpenTable(const Text& path = BigDll) : Window(frmExportTable::OpenFile(path)) {
        if (!Window)
            throw std::runtime_error("the table did not open");
        QApplication::processEvents();
    }
    ~OpenTable() { delete Window.data(); }
    QPointer<frmExportTable> Window;
};

// Each keystroke's filter text: one that keeps 496 of the 65,535 rows (0.8 %), one that keeps
// none, and the empty text again.
const char16_t* const FilterTexts[] = {u"setdevice", u"qqq", u""};

// One filter change through the commands, the model reset, without painting.
void FilterKeystroke(benchmark::State& state) {
    OpenTable table;
    ExportTableCommands& commands = table.Window->Commands();
    const char16_t* text = FilterTexts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        commands.SetFilter(state.range(0) == 0 ? u"" : u"setdevice");
        state.ResumeTiming();
        commands.SetFilter(text);
    }
    state.counters["rows"] = commands.ShownCount();
}

// The same typed into the filter field, then the window painted.
void FilterKeystrokeAndPaint(benchmark::State& state) {
    OpenTable table;
    auto& field = *table.Window->findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    const QString text = QString::fromUtf16(FilterTexts[static_cast<std::size_t>(state.range(0))]);
    for (auto _ : state) {
        state.PauseTiming();
        field.setText(state.range(0) == 0 ? QString() : QStringLiteral("setdevice"));
        QApplication::processEvents();
        state.ResumeTiming();
        field.setText(text);
        table.Window->repaint();
    }
}

// The floor: the same names, each searched for the folded text, in a bare loop.
void BareFoldAndSearch(benchmark::State& state) {
    const ExportTable exports = ReadExportTable(BigDll);
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < exports.Size(); ++i)
        names.push_back(exports.Entry(i).Name);
    const std::u16string_view text = FilterTexts[static_cast<std::size_t>(state.range(0))];
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::u32string folded = FoldText(text);
        const std::string ascii(folded.begin(), folded.end());
        kept = 0;
        for (const std::string_view name : names)
            kept += ContainsFoldedAscii(name, ascii) ? 1u : 0u;
        benchmark::DoNotOptimize(kept);
    }
    state.counters["rows"] = static_cast<double>(kept);
}

// A header click on Column: each one sorts the whole table, ascending and descending in turn.
void Sort(benchmark::State& state, const Text& path, TableColumn column) {
    if (path.empty()) {
        state.SkipWithError("no libstdc++-6.dll from mingw-w64 on this machine");
        return;
    }
    OpenTable table(path);
    ExportTableCommands& commands = table.Window->Commands();
    for (auto _ : state)
        commands.SortBy(std::int32_t(column));
    state.counters["rows"] = commands.ShownCount();
}

const Text LibStdCxx = u"" ORVANE_LIBSTDCXX_DLL;

void SortBigByName(benchmark::State& state) {
    Sort(state, BigDll, TableColumn::Name);
}
void SortBigByAddress(benchmark::State& state) {
    Sort(state, BigDll, TableColumn::Address);
}
void SortCppByName(benchmark::State& state) {
    Sort(state, LibStdCxx, TableColumn::Name);
}
void SortCppByAddress(benchmark::State& state) {
    Sort(state, LibStdCxx, TableColumn::Address);
}

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    double size = 0;
    double resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The resident size that the open table window adds to the main window's listing of the same
// file, against three times the Copy Table text's size. Alone in its process
// (--benchmark_filter=TableWindowMemory), so that no other benchmark's memory is counted.
void TableWindowMemory(benchmark::State& state) {
    for (auto _ : state) {
        BenchWindow main;
        main.Open();
        QApplication::processEvents();
        const double before = ResidentBytes();
        OpenTable table;
        const double after = ResidentBytes();
        const double text =
            static_cast<double>(ExportTableUtf8(ReadExportTable(BigDll), PlatformLineEnd).size());
        state.counters["table_window_bytes"] = after - before;
        state.counters["copy_table_bytes"] = text;
        state.counters["of_budget"] = (after - before) / (3 * text);
    }
}

BENCHMARK(TableWindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MainWindowListingAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(TableWindowOpenToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(ForwardingTableOpenToFirstPaint)->Unit(benchmark::kMillisecond);
// FILL-BEGIN
BENCHMARK(ForwardingTableOpenToFilled)->Unit(benchmark::kMillisecond);
BENCHMARK(ResolveEveryForwarderAlone)->Unit(benchmark::kMillisecond);
// FILL-END
BENCHMARK(BareFoldAndSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterKeystrokeAndPaint)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(SortBigByName)->Unit(benchmark::kMillisecond);
BENCHMARK(SortBigByAddress)->Unit(benchmark::kMillisecond);
BENCHMARK(SortCppByName)->Unit(benchmark::kMillisecond);
BENCHMARK(SortCppByAddress)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvane
