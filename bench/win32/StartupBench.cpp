// The program as a user meets it, timed from a second process under Wine:
//
//   orvane_win32_startup_bench [ROUNDS]
//
// "start to shown": from CreateProcess to the main window, captioned "View API's", being
// visible. "OK to filled": from posting the click on the Open prompt's OK button, which
// proposes the system folder's shell32.dll, until the program is back in its message loop with
// the list filled and the caption set; of which "prompt gone" is the time until the prompt's
// window is destroyed, just before the listing starts. "same, 2nd time": the same listing once
// more in the same process. "floor: start to shown": the same for orvane_win32_startup_floor,
// which has the program's manifest, runtime and imported DLLs and shows one window of its size;
// the two take turns to start first.
#include "bench/BenchCommon.h"
#include "tests/win32-e2e/ProgramDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace orvane::testing;
using orvane::bench::NowMs;
using orvane::bench::PrintTimes;

struct Listing {
    double PromptGone; // from OK until the prompt's window is destroyed
    double Filled;     // from OK until the program is back in its message loop
};

// Clicks "Open DLL File...", presses OK on the proposed path and waits for the listing.
Listing ListProposedPath(ProgramDriver& driver) {
    driver.ClickControl(OpenButtonId);
    const Dialog prompt = driver.WaitForDialog();
    if (!prompt.IsPrompt)
        throw DriverError("no prompt: " + Narrow(prompt.StaticText));
    const double ok = NowMs();
    driver.Click(GetDlgItem(prompt.Handle, IDOK));
    while (IsWindow(prompt.Handle)) {
        if (NowMs() - ok > 10000)
            throw DriverError("the prompt was still up 10 s after OK");
        Sleep(1);
    }
    const double gone = NowMs();
    driver.Settle();
    const double done = NowMs();
    Dialog box;
    if (driver.FindDialog(box))
        throw DriverError("\"" + Narrow(box.Title) + "\": " + Narrow(box.StaticText));
    return {gone - ok, done - ok};
}

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::wstring program = WindowsPath(ORVANE_E2E_PROGRAM);
    const std::wstring floorProgram = WindowsPath(ORVANE_STARTUP_FLOOR);
    std::vector<double> shown, filled, closing, again, floorShown, ratios;
    std::wstring caption;
    try {
        // The floor's start, timed as the program's is.
        const auto startFloor = [&] {
            const double start = NowMs();
            ProgramDriver floor(floorProgram, 30000, 1);
            const double up = NowMs() - start;
            floor.Close();
            return up;
        };
        for (int round = 0; round <= rounds; ++round) {
            const double floorFirst = round % 2 == 0 ? startFloor() : 0;
            const double start = NowMs();
            // Looks for the window every millisecond.
            ProgramDriver driver(program, 30000, 1);
            const double up = NowMs();
            const Listing first = ListProposedPath(driver);
            const Listing second = ListProposedPath(driver);
            caption = driver.Caption();
            driver.Close();
            const double floorUp = round % 2 == 0 ? floorFirst : startFloor();
            if (round == 0)
                continue; // warm-up
            shown.push_back(up - start);
            floorShown.push_back(floorUp);
            ratios.push_back((up - start) / floorUp);
            filled.push_back(first.Filled);
            closing.push_back(first.PromptGone);
            again.push_back(second.Filled);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvane_win32_startup_bench: %s\n", error.what());
        return 1;
    }
    std::printf("%s, %d rounds, caption \"%s\"\n", sizeof(void*) == 8 ? "x86_64" : "i686", rounds,
                Narrow(caption).c_str());
    PrintTimes("start to shown", shown);
    PrintTimes("OK to filled", filled);
    PrintTimes("  prompt gone", closing);
    PrintTimes("same, 2nd time", again);
    PrintTimes("floor: start to shown", floorShown, 22);
    std::printf("start to shown / floor: %.2f (medians), %.2f (median of the rounds' ratios)\n",
                orvane::bench::Median(shown) / orvane::bench::Median(floorShown),
                orvane::bench::Median(ratios));
    return 0;
}
