// The Win32 export table window on the benchmark DLL, beside the main window's listing of the
// same file in the same process. Run under Wine:
//
//   orvane_win32_table_bench [ROUNDS [DLL...]]   (DLL: a Windows path; default the big DLL)
//
// "main listing": the main window's Open without its prompt (ViewAPIsCommands::OpenPath) into
// its emptied list, and the paint of the list.
// "table opening": a new table window over the file (reading it), shown and painted with its
// rows; "table over listing": the same over a table read already, as the main window hands it.
// "filter ...": one keystroke's change of the filter field (EN_CHANGE) and the table's paint:
// a text that keeps about 1 % of the rows, one that keeps none, and the empty text again.
// "filter 1 % unpainted" is that keystroke without the paint, "table repainted" the paint of the
// whole table with nothing changed.
// "sort ...": a click on the Name and the Address header and the paint.
// "resident growth": the process's working set with a new table window open over the file,
// above what it was after the main window's listing, beside the size of the Copy Table text.
#include "bench/BenchCommon.h"
#include "commands/ViewAPIsCommands.h"
#include "enumeration/ExportTableReader.h"
#include "report/ExportTableText.h"
#include "tests/win32-e2e/ProgramDriver.h"
#include "win32/ApiListBox.h"
#include "win32/ControlIds.h"
#include "win32/ExportTableIds.h"
#include "win32/ExportTableWindows.h"
#include "win32/Win32WindowServices.h"
#include "win32/frmViewAPIs.h"

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::win32 {
namespace {

using bench::NowMs;

Text BigDll() {
    const std::wstring path = testing::WindowsPath(ORVANE_BIG_DLL);
    return Text(path.begin(), path.end());
}

void HandleMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Paints whatever the window and its controls have left to paint, now.
void PaintNow(HWND Window) {
    RedrawWindow(Window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

class CountingServices : public Win32WindowServices {
public:
    using Win32WindowServices::Win32WindowServices;
    void MsgBox(const Text& Prompt, std::int32_t, const std::optional<Text>&) override {
        throw std::runtime_error("a message box: " + std::string(Prompt.begin(), Prompt.end()));
    }
};

void ClickHeader(HWND Window, int Column) {
    NMLISTVIEW click{};
    click.hdr.hwndFrom = GetDlgItem(Window, TableListControlId);
    click.hdr.idFrom = TableListControlId;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = Column;
    SendMessageW(Window, WM_NOTIFY, TableListControlId, reinterpret_cast<LPARAM>(&click));
}

int RowCount(HWND Window) {
    return static_cast<int>(
        SendMessageW(GetDlgItem(Window, TableListControlId), LVM_GETITEMCOUNT, 0, 0));
}

// The process's resident size, in bytes.
double ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        throw std::runtime_error("the process's memory could not be read");
    return static_cast<double>(counters.WorkingSetSize);
}

struct Times {
    const char* Name;
    std::vector<double> Ms;
};

void RunOn(int Rounds, const Text& Dll) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    frmViewAPIs main(instance);
    main.Show(SW_SHOWNORMAL);
    HandleMessages();
    ApiListBox list(GetDlgItem(main.Handle(), ListControlId));
    CountingServices services(main.Handle(), list);
    ViewAPIsCommands commands(services, [] { return FilePathInfo(); });
    ExportTableWindows tables(instance, main.Handle());
    const auto table = std::make_shared<const ExportTable>(ReadExportTable(Dll));
    std::printf("%s: %zu exports\n", testing::Narrow(std::wstring(Dll.begin(), Dll.end())).c_str(),
                table->Size());

    // Memory, first, before any other window has grown the heap: a table window opened over the
    // file (reading it again, as a window that reads its own does), above the process after the
    // main window's listing, beside the Copy Table text's size.
    SendMessageW(GetDlgItem(main.Handle(), ListControlId), LB_RESETCONTENT, 0, 0);
    commands.OpenPath(Dll);
    PaintNow(main.Handle());
    HandleMessages();
    const double listed = ResidentBytes();
    tables.OpenPath(Dll);
    PaintNow(tables.OpenWindows().back()->Handle());
    HandleMessages();
    const double growth = ResidentBytes() - listed;
    const double tableText = static_cast<double>(ExportTableUtf8(*table, PlatformLineEnd).size());
    for (frmExportTable* window : tables.OpenWindows())
        DestroyWindow(window->Handle());
    HandleMessages();
    tables.ForgetClosed();
    std::printf("resident growth with a table window: %.1f MB; Copy Table text: %.1f MB; "
                "ratio %.2f\n",
                growth / 1e6, tableText / 1e6, growth / tableText);
    Times listing{"main listing", {}}, opening{"table opening", {}},
        overListing{"table over listing", {}}, filterSome{"filter 1 %", {}},
        filterNone{"filter none", {}}, filterClear{"filter cleared", {}},
        sortName{"sort by name", {}}, sortAddress{"sort by address", {}},
        filterUnpainted{"filter 1 % unpainted", {}}, repaint{"table repainted", {}};
    const auto time = [](Times& Into, const auto& Step) {
        const double start = NowMs();
        Step();
        Into.Ms.push_back(NowMs() - start);
        HandleMessages();
    };
    const auto closeTables = [&] {
        for (frmExportTable* window : tables.OpenWindows())
            DestroyWindow(window->Handle());
        HandleMessages();
        tables.ForgetClosed();
    };
    for (int round = -1; round < Rounds; ++round) { // round -1 warms up
        // The list emptied first, as a new window's is (FillBench does the same).
        SendMessageW(GetDlgItem(main.Handle(), ListControlId), LB_RESETCONTENT, 0, 0);
        HandleMessages();
        time(listing, [&] {
            commands.OpenPath(Dll);
            PaintNow(main.Handle());
        });
        time(opening, [&] {
            tables.OpenPath(Dll);
            PaintNow(tables.OpenWindows().back()->Handle());
        });
        closeTables();
        time(overListing, [&] {
            tables.OpenTable(Dll, table, std::nullopt);
            PaintNow(tables.OpenWindows().back()->Handle());
        });
        const HWND window = tables.OpenWindows().back()->Handle();
        if (RowCount(window) != static_cast<int>(table->Size()))
            throw std::runtime_error("the table window does not show every export");
        const HWND filter = GetDlgItem(window, TableFilterControlId);
        // Typed one after another, as keystrokes change the field.
        time(filterSome, [&] {
            SetWindowTextW(filter, L"_06");
            PaintNow(window);
        });
        const int some = RowCount(window);
        time(filterNone, [&] {
            SetWindowTextW(filter, L"_06zz");
            PaintNow(window);
        });
        time(filterClear, [&] {
            SetWindowTextW(filter, L"");
            PaintNow(window);
        });
        // The parts of a keystroke: the field's change without the paint, and the paint of the
        // whole table alone.
        time(filterUnpainted, [&] { SetWindowTextW(filter, L"_06"); });
        SetWindowTextW(filter, L"");
        PaintNow(window);
        time(repaint, [&] {
            InvalidateRect(GetDlgItem(window, TableListControlId), nullptr, FALSE);
            PaintNow(window);
        });
        time(sortName, [&] {
            ClickHeader(window, 2);
            PaintNow(window);
        });
        time(sortAddress, [&] {
            ClickHeader(window, 3);
            PaintNow(window);
        });
        if (round == -1) {
            std::printf("the 1 %% filter keeps %d rows\n", some);
            for (Times* times : {&listing, &opening, &overListing, &filterSome, &filterNone,
                                 &filterClear, &filterUnpainted, &repaint, &sortName, &sortAddress})
                times->Ms.clear();
        }
        closeTables();
    }
    std::printf("%d rounds\n", Rounds);
    for (const Times* times : {&listing, &opening, &overListing, &filterSome, &filterNone,
                               &filterClear, &filterUnpainted, &repaint, &sortName, &sortAddress})
        bench::PrintTimes(times->Name, times->Ms, 20, 2);
    std::printf("table opening / main listing: %.2f; table over listing / main listing: %.2f "
                "(medians)\n",
                bench::Median(opening.Ms) / bench::Median(listing.Ms),
                bench::Median(overListing.Ms) / bench::Median(listing.Ms));
}

} // namespace
} // namespace orvane::win32

int main(int argc, char** argv) {
    try {
        const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
        if (argc <= 2)
            orvane::win32::RunOn(rounds, orvane::win32::BigDll());
        for (int i = 2; i < argc; ++i) {
            const std::wstring dll = orvane::testing::Widen(argv[i]);
            orvane::win32::RunOn(rounds, orvane::Text(dll.begin(), dll.end()));
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvane_win32_table_bench: %s\n", error.what());
        return 1;
    }
}
