#include "tests/win32-e2e/TableWindowDriver.h"

#include <commctrl.h>

#include <algorithm>

namespace orvane::testing {
namespace {

// Room for one cell's text and the structure that asks for it.
constexpr std::size_t TextChars = 4096;
constexpr std::size_t BlockBytes = 64 * 1024;

struct Search {
    DWORD ProcessId;
    const std::vector<HWND>* Known;
    HWND Found = nullptr;
};

BOOL CALLBACK FindTableWindow(HWND Window, LPARAM Context) {
    auto& search = *reinterpret_cast<Search*>(Context);
    DWORD process = 0;
    GetWindowThreadProcessId(Window, &process);
    wchar_t name[32] = {};
    GetClassNameW(Window, name, ARRAYSIZE(name));
    if (process == search.ProcessId && std::wstring(name) == L"frmExportTable" &&
        IsWindowVisible(Window) &&
        std::find(search.Known->begin(), search.Known->end(), Window) == search.Known->end()) {
        search.Found = Window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

TableWindowDriver::TableWindowDriver(const ProgramDriver& Program, const std::vector<HWND>& Known,
                                     DWORD TimeoutMs)
    : Program(Program) {
    const ULONGLONG until = GetTickCount64() + TimeoutMs;
    for (;;) {
        Search search{Program.ProcessId(), &Known};
        EnumWindows(FindTableWindow, reinterpret_cast<LPARAM>(&search));
        if (search.Found != nullptr) {
            Handle = search.Found;
            break;
        }
        if (GetTickCount64() > until)
            throw DriverError("no export table window came up");
        Sleep(5);
    }
    Program.Settle();
    Process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                          Program.ProcessId());
    if (Process == nullptr)
        throw DriverError("cannot open the program's memory: error " +
                          std::to_string(GetLastError()));
    Block = VirtualAllocEx(Process, nullptr, BlockBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (Block == nullptr)
        throw DriverError("cannot allocate the program's memory: error " +
                          std::to_string(GetLastError()));
}

TableWindowDriver::~TableWindowDriver() {
    if (Block != nullptr)
        VirtualFreeEx(Process, Block, 0, MEM_RELEASE);
    if (Process != nullptr)
        CloseHandle(Process);
}

void* TableWindowDriver::Remote(std::size_t Bytes) const {
    if (Bytes > BlockBytes)
        throw DriverError("a remote buffer too large");
    return Block;
}

void TableWindowDriver::Write(void* At, const void* From, std::size_t Bytes) const {
    SIZE_T written = 0;
    if (!WriteProcessMemory(Process, At, From, Bytes, &written) || written != Bytes)
        throw DriverError("cannot write the program's memory");
}

void TableWindowDriver::Read(const void* At, void* Into, std::size_t Bytes) const {
    SIZE_T read = 0;
    if (!ReadProcessMemory(Process, At, Into, Bytes, &read) || read != Bytes)
        throw DriverError("cannot read the program's memory");
}

LRESULT TableWindowDriver::Send(HWND Window, UINT Message, WPARAM W, LPARAM L) const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(Window, Message, W, L, SMTO_NORMAL, 10000, &result))
        throw DriverError("the table window did not answer");
    return static_cast<LRESULT>(result);
}

int TableWindowDriver::RowCount() const {
    return static_cast<int>(Send(Control(TableListId), LVM_GETITEMCOUNT, 0, 0));
}

std::wstring TableWindowDriver::Cell(int Row, int Column) const {
    // The structure first, its text buffer after it, both in the program's memory.
    auto* remote = static_cast<char*>(Remote(sizeof(LVITEMW) + TextChars * sizeof(wchar_t)));
    auto* remoteText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = Row;
    item.iSubItem = Column;
    item.pszText = remoteText;
    item.cchTextMax = static_cast<int>(TextChars);
    Write(remote, &item, sizeof item);
    const wchar_t none = L'\0';
    Write(remoteText, &none, sizeof none);
    const auto length =
        static_cast<std::size_t>(Send(Control(TableListId), LVM_GETITEMTEXTW,
                                      static_cast<WPARAM>(Row), reinterpret_cast<LPARAM>(remote)));
    std::wstring text(std::min(length, TextChars - 1), L'\0');
    Read(remoteText, text.data(), text.size() * sizeof(wchar_t));
    return text;
}

std::vector<std::wstring> TableWindowDriver::Column(int Column) const {
    std::vector<std::wstring> cells;
    const int rows = RowCount();
    for (int row = 0; row < rows; ++row)
        cells.push_back(Cell(row, Column));
    return cells;
}

std::vector<int> TableWindowDriver::SelectedRows() const {
    std::vector<int> rows;
    for (LRESULT row = -1;;) {
        row = Send(Control(TableListId), LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                   MAKELPARAM(LVNI_SELECTED, 0));
        if (row < 0)
            return rows;
        rows.push_back(static_cast<int>(row));
    }
}

int TableWindowDriver::SortArrow(int Column) const {
    const auto header = reinterpret_cast<HWND>(Send(Control(TableListId), LVM_GETHEADER, 0, 0));
    auto* remote = Remote(sizeof(HDITEMW));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Write(remote, &item, sizeof item);
    Send(header, HDM_GETITEMW, static_cast<WPARAM>(Column), reinterpret_cast<LPARAM>(remote));
    Read(remote, &item, sizeof item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

std::wstring TableWindowDriver::CueBanner() const {
    constexpr std::size_t chars = 64;
    auto* remote = static_cast<wchar_t*>(Remote(chars * sizeof(wchar_t)));
    const wchar_t none = L'\0';
    Write(remote, &none, sizeof none);
    Send(Control(TableFilterId), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(remote), chars);
    std::wstring text(chars, L'\0');
    Read(remote, text.data(), chars * sizeof(wchar_t));
    text.resize(text.find(L'\0'));
    return text;
}

void TableWindowDriver::SetFilter(const std::wstring& Text) const {
    Send(Control(TableFilterId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
    Program.Settle();
}

void TableWindowDriver::ClickHeader(int Column) const {
    const auto header = reinterpret_cast<HWND>(Send(Control(TableListId), LVM_GETHEADER, 0, 0));
    auto* remote = Remote(sizeof(RECT));
    Send(header, HDM_GETITEMRECT, static_cast<WPARAM>(Column), reinterpret_cast<LPARAM>(remote));
    RECT rect{};
    Read(remote, &rect, sizeof rect);
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PostMessageW(header, WM_MOUSEMOVE, 0, at);
    PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(header, WM_LBUTTONUP, 0, at);
    Program.Settle();
    // The header answers the click once the list has sorted: a message sent now waits for it.
    Send(header, HDM_GETITEMCOUNT, 0, 0);
}

} // namespace orvane::testing
