// The real orvane.exe of this build, driven from this second process as a user would: its
// buttons clicked, its prompt answered, its message boxes read and closed, its caption and list
// read back. Runs under Wine (tools/test-windows).
#include "tests/support/NamedRow.h"
#include "tests/support/OracleSkip.h"
#include "tests/support/PeImagePatch.h"
#include "tests/win32-e2e/ProgramDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

const std::wstring AppTitle = Widen(ORVANE_APP_TITLE);
const std::string DllDir = ORVANE_E2E_DLL_DIR;

std::wstring Counted(int Entries) {
    return AppTitle + L" " + std::to_wstring(Entries) + L" Api's";
}

std::wstring BuildFile(const std::string& Name) {
    return WindowsPath(DllDir + "/" + Name);
}

// One name a line, UTF-8, as objdump or the POSIX build wrote them; each becomes its entry.
std::vector<std::wstring> EntriesOf(const std::filesystem::path& NamesFile) {
    std::ifstream in(NamesFile, std::ios::binary);
    if (!in)
        throw DriverError("cannot read " + Narrow(NamesFile.wstring()));
    std::vector<std::wstring> entries;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        entries.push_back(Widen(line) + L"(...)");
    }
    return entries;
}

std::wstring SystemShell32() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, length) + L"\\shell32.dll";
}

class Win32WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Program = std::make_unique<ProgramDriver>(WindowsPath(ORVANE_E2E_PROGRAM));
    }

    // Clicks a button and returns the prompt it brings up, checked as every prompt must be.
    Dialog Prompt(int ButtonId, const wchar_t* PromptText) {
        Program->ClickControl(ButtonId);
        Dialog prompt = Program->WaitForDialog();
        EXPECT_TRUE(prompt.IsPrompt)
            << "a message box came up instead: " << Narrow(prompt.StaticText);
        EXPECT_EQ(prompt.Title, L"DLL APIs");
        EXPECT_EQ(prompt.StaticText, PromptText);
        EXPECT_FALSE(IsWindowEnabled(Program->Main())) << "the prompt must be modal";
        return prompt;
    }

    Dialog OpenPrompt() { return Prompt(OpenButtonId, L"Enter DLL file."); }
    Dialog FindPrompt() { return Prompt(FindButtonId, L"Enter Find Text."); }

    // Opens Path through the prompt and waits for the caption to give the count.
    void List(const std::wstring& Path, int ExpectedEntries) {
        const Dialog prompt = OpenPrompt();
        Program->SetPromptText(prompt, Path);
        Program->Press(prompt, IDOK);
        EXPECT_EQ(Program->WaitForCaption(Counted(ExpectedEntries)), Counted(ExpectedEntries));
        Dialog box;
        ASSERT_FALSE(Program->FindDialog(box))
            << "\"" << Narrow(box.Title) << "\": " << Narrow(box.StaticText);
    }

    void Find(const std::wstring& Needle) {
        const Dialog prompt = FindPrompt();
        Program->SetPromptText(prompt, Needle);
        Program->Press(prompt, IDOK);
    }

    // The message box that is up: its text and title checked, then closed with OK.
    void CloseMessageBox(const std::wstring& Text, const std::wstring& Title) {
        const Dialog box = Program->WaitForDialog();
        EXPECT_FALSE(box.IsPrompt);
        EXPECT_EQ(box.StaticText, Text);
        EXPECT_EQ(box.Title, Title);
        Program->Press(box, IDOK);
    }

    std::unique_ptr<ProgramDriver> Program;
};

TEST_F(Win32WindowTest, FirstOpenProposesTheSystemShell32AndListsWhatThePosixBuildReads) {
    EXPECT_EQ(Program->Caption(), L"View API's");
    EXPECT_EQ(Program->ListCount(), 0);

    const Dialog prompt = OpenPrompt();
    EXPECT_EQ(Program->PromptDefault(prompt), SystemShell32());
    Program->Press(prompt, IDOK);
    const std::wstring caption = Program->WaitForCaptionChange(L"View API's");
    Dialog box;
    ASSERT_FALSE(Program->FindDialog(box)) << Narrow(box.StaticText);
    const std::vector<std::wstring> entries = Program->ListEntries();
    EXPECT_GT(entries.size(), 100u);
    EXPECT_EQ(caption, Counted(static_cast<int>(entries.size())));

    const char* posixNames = std::getenv("ORVANE_POSIX_SHELL32_NAMES");
    if (!posixNames || !*posixNames)
        ORVANE_SKIP_WITHOUT_ORACLE(
            "ORVANE_POSIX_SHELL32_NAMES is not set (tools/test-windows sets it)");
    const std::vector<std::wstring> expected = EntriesOf(Widen(posixNames));
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(Narrow(entries[i]), Narrow(expected[i])) << "entry " << i;
}

TEST_F(Win32WindowTest, ListsInTableOrderAndProposesTheLastPathNext) {
    const std::wstring sample = BuildFile("sample.dll");
    const std::vector<std::wstring> expected = EntriesOf(BuildFile("sample.names"));
    ASSERT_EQ(expected.size(), 6u);

    List(sample, 6);
    EXPECT_EQ(Program->ListEntries(), expected);
    EXPECT_EQ(Program->ListSelection(), LB_ERR);

    // Listing it again from the proposed path gives the same entries, not twice as many.
    const Dialog again = OpenPrompt();
    EXPECT_EQ(Program->PromptDefault(again), sample);
    Program->Press(again, IDOK);
    EXPECT_EQ(Program->WaitForCaption(Counted(6)), Counted(6));
    EXPECT_EQ(Program->ListEntries(), expected);

    EXPECT_EQ(Program->Close(), 0u);
}

struct FailedOpen : NamedRow {
    bool Cancel; // else OK on a file that does not exist
};

class OpenFailureTest : public Win32WindowTest, public ::testing::WithParamInterface<FailedOpen> {};

TEST_P(OpenFailureTest, ShowsTheInvalidFileBoxAndEmptiesTheList) {
    const std::wstring missing = BuildFile("no-such-file.dll");
    List(BuildFile("sample.dll"), 6);

    const Dialog prompt = OpenPrompt();
    if (GetParam().Cancel) {
        Program->SetPromptText(prompt, L"typed, then cancelled");
        Program->Press(prompt, IDCANCEL);
    } else {
        Program->SetPromptText(prompt, missing);
        Program->Press(prompt, IDOK);
    }
    // The caption is set only once the box is closed.
    EXPECT_EQ(Program->Caption(), Counted(6));
    CloseMessageBox(L"The DLL file was invalid!", L"API call: File APIs");
    EXPECT_EQ(Program->WaitForCaption(Counted(0)), Counted(0));
    EXPECT_EQ(Program->ListCount(), 0);

    // A cancel leaves no path, so the system's shell32.dll is proposed again.
    const Dialog next = OpenPrompt();
    EXPECT_EQ(Program->PromptDefault(next), GetParam().Cancel ? SystemShell32() : missing);
}

INSTANTIATE_TEST_SUITE_P(Win32Window, OpenFailureTest,
                         ::testing::Values(FailedOpen{{"Cancelled"}, true},
                                           FailedOpen{{"MissingFile"}, false}),
                         RowName);

TEST_F(Win32WindowTest, DamagedImageKeepsTheNamesBeforeTheDamageAndShowsWhere) {
    const std::filesystem::path damaged =
        std::filesystem::temp_directory_path() /
        ("orvane-damaged-" + std::to_string(GetCurrentProcessId()) + ".dll");
    std::filesystem::copy_file(BuildFile("sample.dll"), damaged,
                               std::filesystem::copy_options::overwrite_existing);
    struct Remove {
        std::filesystem::path Path;
        ~Remove() { std::filesystem::remove(Path); }
    } remove{damaged};
    // The fourth name pointer aims far beyond the image.
    PatchNamePointer(damaged, 3, 0x00F00000);

    const Dialog prompt = OpenPrompt();
    Program->SetPromptText(prompt, damaged.wstring());
    Program->Press(prompt, IDOK);
    CloseMessageBox(L"The export data is damaged: export name 4 of 6 lies outside the file.",
                    L"API call: File APIs");
    EXPECT_EQ(Program->WaitForCaption(Counted(3)), Counted(3));
    std::vector<std::wstring> expected = EntriesOf(BuildFile("sample.names"));
    expected.resize(3);
    EXPECT_EQ(Program->ListEntries(), expected);
}

TEST_F(Win32WindowTest, FindStepsThroughTheMatchesWrapsAndReportsNoMatch) {
    // AddEntry CloseArchive FindFirstEntry FindNextEntry OpenArchive findLastEntry
    List(BuildFile("sample.dll"), 6);

    const Dialog first = FindPrompt();
    EXPECT_EQ(Program->PromptDefault(first), L"");
    Program->SetPromptText(first, L"FIND");
    Program->Press(first, IDOK);
    EXPECT_EQ(Program->ListSelection(), 2);

    struct Step {
        const wchar_t* Needle;
        int Selected;
    };
    std::wstring last = L"FIND";
    for (const Step step : {Step{L"FIND", 3}, Step{L"FIND", 5}, Step{L"FIND", 2},
                            Step{L"archive(", 4}, Step{L"archive(", 1}}) {
        const Dialog prompt = FindPrompt();
        EXPECT_EQ(Program->PromptDefault(prompt), last) << "the last find text is proposed";
        Program->SetPromptText(prompt, step.Needle);
        Program->Press(prompt, IDOK);
        EXPECT_EQ(Program->ListSelection(), step.Selected) << Narrow(step.Needle);
        last = step.Needle;
    }

    Find(L"no such text");
    CloseMessageBox(L"Seach text was not found!", L"DLL APIs");
    EXPECT_EQ(Program->ListSelection(), 1);
    const Dialog after = FindPrompt();
    EXPECT_EQ(Program->PromptDefault(after), L"no such text");
}

TEST_F(Win32WindowTest, KeysPressedInTheListRunTheirCommandsThroughTheProgramsOwnLoop) {
    // AddEntry CloseArchive FindFirstEntry FindNextEntry OpenArchive findLastEntry
    List(BuildFile("sample.dll"), 6);
    Find(L"FIND");
    ASSERT_EQ(Program->ListSelection(), 2);

    // F3 repeats the find without its prompt, wrapping at the end.
    const HWND list = Program->Control(ListId);
    for (const int selected : {3, 5, 2}) {
        Program->PressKey(list, VK_F3);
        EXPECT_EQ(Program->WaitForSelection(selected), selected);
    }
    Dialog box;
    EXPECT_FALSE(Program->FindDialog(box)) << "\"" << Narrow(box.Title) << "\" came up";

    Program->PressKey(list, VK_F1);
    const Dialog about = Program->WaitForDialog();
    EXPECT_FALSE(about.IsPrompt);
    EXPECT_EQ(about.Title, AppTitle);
    Program->Press(about, IDOK);
    EXPECT_EQ(Program->ListSelection(), 2);
}

TEST_F(Win32WindowTest, BannerShowsTheAboutBoxAndLeavesTheListAlone) {
    List(BuildFile("sample.dll"), 6);
    Find(L"Next");
    ASSERT_EQ(Program->ListSelection(), 3);

    Program->ClickBanner();
    const Dialog about = Program->WaitForDialog();
    EXPECT_FALSE(about.IsPrompt);
    EXPECT_EQ(about.Title, AppTitle);
    // The version, a blank line, the rights, a blank line, the terms in two lines, a blank
    // line, the web address.
    std::vector<std::wstring> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = about.StaticText.find(L"\r\n", start);
        lines.push_back(about.StaticText.substr(start, end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 8u) << Narrow(about.StaticText);
    EXPECT_EQ(lines[0].rfind(L"Version ", 0), 0u) << Narrow(lines[0]);
    for (const std::size_t blank : {1u, 3u, 6u})
        EXPECT_EQ(lines[blank], L"") << "line " << blank + 1;
    for (const std::size_t filled : {2u, 4u, 5u, 7u})
        EXPECT_NE(lines[filled], L"") << "line " << filled + 1;
    Program->Press(about, IDOK);

    EXPECT_EQ(Program->ListCount(), 6);
    EXPECT_EQ(Program->ListSelection(), 3);
    EXPECT_EQ(Program->Caption(), Counted(6));
}

// The width of each text in the system's message font at Dpi, which the list uses.
std::vector<int> MessageFontWidths(const std::vector<std::wstring>& Texts, UINT Dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    const FARPROC proc =
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi");
    if (proc) {
        reinterpret_cast<ForDpi>(reinterpret_cast<void (*)()>(proc))(
            SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, Dpi);
    } else {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        HDC screen = GetDC(nullptr);
        const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(Dpi), systemDpi);
    }
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    std::vector<int> widths;
    for (const std::wstring& text : Texts) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widths.push_back(size.cx);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return widths;
}

UINT WindowDpi(HWND Window) {
    using ForWindow = UINT(WINAPI*)(HWND);
    if (const FARPROC proc = GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow"))
        return reinterpret_cast<ForWindow>(reinterpret_cast<void (*)()>(proc))(Window);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

TEST_F(Win32WindowTest, WidestEntryOfLongNamesCanBeScrolledIntoView) {
    const std::vector<std::wstring> expected = EntriesOf(BuildFile("long-names.names"));
    List(BuildFile("long-names.dll"), static_cast<int>(expected.size()));
    const std::vector<std::wstring> entries = Program->ListEntries();
    ASSERT_EQ(entries, expected) << "every entry whole";

    HWND list = Program->Control(ListId);
    const std::vector<int> widths = MessageFontWidths(entries, WindowDpi(list));
    const auto widest =
        static_cast<std::size_t>(std::max_element(widths.begin(), widths.end()) - widths.begin());
    const auto longest = static_cast<std::size_t>(
        std::max_element(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); }) -
        entries.begin());
    // The fixture's point: neither the first entry nor the one of most characters is widest.
    ASSERT_NE(widest, 0u);
    ASSERT_NE(widest, longest);

    RECT client{};
    GetClientRect(list, &client);
    ASSERT_GT(widths[widest], client.right) << "the widest entry must not fit in the list";
    // Windows drops WS_HSCROLL from the style while the horizontal scroll bar is hidden.
    EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL) << "no horizontal scroll bar";
    const int extent = Program->ListHorizontalExtent();
    EXPECT_GE(extent, widths[widest]) << Narrow(entries[widest]);
    // ... and the scrolling ends near it, not far out in empty space.
    EXPECT_LE(extent, 2 * widths[widest]);
}

} // namespace
} // namespace orvane::testing
