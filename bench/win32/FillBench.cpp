// Filling the Win32 window's list with every name of the benchmark DLL, beside the list box's
// own floor in the same list in the same run. Run under Wine:
//
//   orvane_win32_fill_bench [ROUNDS [DLL]]      (DLL: a Windows path; default the big DLL)
//
// "window": the Open command without its prompt (ViewAPIsCommands::OpenPath): EnumAPIs, every
// entry into the window's list box, the widest entry measured and the caption set.
// "floor": a bare loop of LB_ADDSTRING with the same entries into the same control, its storage
// reserved (LB_INITSTORAGE) and its redrawing off.
// "enumerator": EnumAPIs alone, with a receiver that only counts.
// Before each timed step the list is emptied, its horizontal extent set back to none (so that
// neither starts with the scroll bar the other left), and the window's messages handled.
// "painted" is the paint that each step leaves to the message loop, timed apart with
// UpdateWindow right after the step.
#include "bench/BenchCommon.h"
#include "commands/AppTitle.h"
#include "commands/DecimalText.h"
#include "commands/ViewAPIsCommands.h"
#include "common/RaisedError.h"
#include "enumeration/ApiEnumeration.h"
#include "tests/win32-e2e/ProgramDriver.h"
#include "win32/ApiListBox.h"
#include "win32/ControlIds.h"
#include "win32/Win32WindowServices.h"
#include "win32/frmViewAPIs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::win32 {
namespace {

using bench::NowMs;

// The DLL's path as the program would be given it (a DOS path under Wine).
Text BigDll() {
    const std::wstring path = testing::WindowsPath(ORVANE_BIG_DLL);
    return Text(path.begin(), path.end());
}

// The real services, with a message box counted instead of shown, so that nothing waits.
class CountingServices : public Win32WindowServices {
public:
    using Win32WindowServices::Win32WindowServices;
    void MsgBox(const Text& Prompt, std::int32_t, const std::optional<Text>&) override {
        ++Boxes;
        LastBox = Prompt;
    }
    int Boxes = 0;
    Text LastBox;
};

void HandleMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

struct Figures {
    std::vector<double> Ms;
    double Median() const { return bench::Median(Ms); }
};

void Print(const char* name, const Figures& figures) {
    bench::PrintTimes(name, figures.Ms, 15, 2);
}

int Run(int rounds, const Text& Dll) {
    frmViewAPIs window(GetModuleHandleW(nullptr));
    window.Show(SW_SHOWNORMAL);
    HandleMessages();
    HWND control = GetDlgItem(window.Handle(), ListControlId);
    ApiListBox list(control);
    CountingServices services(window.Handle(), list);
    ViewAPIsCommands commands(services, [] { return FilePathInfo(); });

    // The entries as the window makes them, for the floor.
    std::vector<std::wstring> entries;
    ApiEnumeration enumeration;
    enumeration.GotAPI = [&entries](Text& Name, Bool16& ContinueEnum) {
        entries.emplace_back(Name.begin(), Name.end());
        entries.back() += L"(...)";
        ContinueEnum = TrueBool;
    };
    Text path = Dll;
    enumeration.EnumAPIs(path);
    std::size_t chars = 0;
    for (const std::wstring& entry : entries)
        chars += entry.size() + 1;
    const LRESULT count = static_cast<LRESULT>(entries.size());
    const Text caption = ApplicationTitle() + u" " + DecimalText(count) + u" Api's";
    std::printf("%s: %zu entries, %zu characters\n",
                testing::Narrow(std::wstring(Dll.begin(), Dll.end())).c_str(), entries.size(),
                chars);

    // The enumerator alone: a receiver that only asks for the next name.
    ApiEnumeration counting;
    counting.GotAPI = [](Text&, Bool16& ContinueEnum) { ContinueEnum = TrueBool; };

    Figures floor, filled, alone, ratios, floorPaint, windowPaint;
    // The list as a new window has it: empty, with no horizontal extent, and painted.
    const auto emptyList = [&] {
        SendMessageW(control, LB_RESETCONTENT, 0, 0);
        SendMessageW(control, LB_SETHORIZONTALEXTENT, 0, 0);
        HandleMessages();
    };
    // The paint that the step left for the message loop.
    const auto timePaint = [&] {
        const double start = NowMs();
        UpdateWindow(window.Handle());
        return NowMs() - start;
    };
    const auto timeFloor = [&] {
        emptyList();
        const double start = NowMs();
        SendMessageW(control, LB_INITSTORAGE, entries.size(),
                     static_cast<LPARAM>(chars * sizeof(wchar_t)));
        SendMessageW(control, WM_SETREDRAW, FALSE, 0);
        for (const std::wstring& entry : entries)
            SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        SendMessageW(control, WM_SETREDRAW, TRUE, 0);
        const double ms = NowMs() - start;
        if (SendMessageW(control, LB_GETCOUNT, 0, 0) != count)
            throw std::runtime_error("the floor's list is not full");
        floorPaint.Ms.push_back(timePaint());
        HandleMessages();
        return ms;
    };
    const auto timeWindow = [&] {
        emptyList();
        const double start = NowMs();
        commands.OpenPath(Dll);
        const double ms = NowMs() - start;
        if (services.Boxes != 0)
            throw std::runtime_error("listing failed: " +
                                     std::string(services.LastBox.begin(), services.LastBox.end()));
        wchar_t shown[64] = {};
        GetWindowTextW(window.Handle(), shown, 64);
        if (SendMessageW(control, LB_GETCOUNT, 0, 0) != count ||
            Text(reinterpret_cast<const char16_t*>(shown)) != caption)
            throw std::runtime_error("the window's list or caption is not as expected");
        windowPaint.Ms.push_back(timePaint());
        HandleMessages();
        return ms;
    };

    timeFloor(); // warm-up: the file in the cache, the heap grown
    timeWindow();
    floorPaint.Ms.clear();
    windowPaint.Ms.clear();
    for (int round = 0; round < rounds; ++round) {
        // Alternating which goes first cancels a drift of the machine's speed.
        double f, w;
        if (round % 2) {
            w = timeWindow();
            f = timeFloor();
        } else {
            f = timeFloor();
            w = timeWindow();
        }
        floor.Ms.push_back(f);
        filled.Ms.push_back(w);
        ratios.Ms.push_back(w / f);
        const double start = NowMs();
        counting.EnumAPIs(path);
        alone.Ms.push_back(NowMs() - start);
    }
    std::printf("%d rounds\n", rounds);
    Print("floor", floor);
    Print("window", filled);
    Print("enumerator", alone);
    Print("floor painted", floorPaint);
    Print("window painted", windowPaint);
    std::printf("window / floor: %.2f (medians), %.2f (median of the rounds' ratios)\n",
                filled.Median() / floor.Median(), ratios.Median());
    return 0;
}

} // namespace
} // namespace orvane::win32

int main(int argc, char** argv) {
    try {
        const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
        const std::wstring dll = argc > 2 ? orvane::testing::Widen(argv[2]) : std::wstring();
        return orvane::win32::Run(rounds, dll.empty() ? orvane::win32::BigDll()
                                                      : orvane::Text(dll.begin(), dll.end()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvane_win32_fill_bench: %s\n", error.what());
        return 1;
    }
}
