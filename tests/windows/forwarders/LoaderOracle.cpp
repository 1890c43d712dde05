// Asks the Windows loader where forwarded exports lead, for the comparison with Orvane's
// resolution on the host (compare-with-loader.py). Run under Wine.
//
//   orvane_loader_oracle LIST OUT   for each DLL path in LIST (UTF-8, one a line), writes to
//                                   OUT what "--one" prints for it
//   orvane_loader_oracle --one DLL  loads DLL and prints, for each of its forwarded exports:
//                                   KEY<TAB>ok<TAB>MODULE PATH<TAB>RVA (hexadecimal)
//                                   KEY<TAB>fail<TAB>GetLastError's code
//                                   where KEY is the export's name, or #ORDINAL without one
//
// Each DLL is loaded in a process of its own, some at once: a DllMain that crashes or hangs
// costs only that DLL, whose exports are then counted as loader failures. The DLL is loaded
// with LOAD_WITH_ALTERED_SEARCH_PATH, so that its own folder is searched for the modules it
// imports. (A forwarder's module, which GetProcAddress loads, Wine looks for along the
// process's search path, from this program's folder: the linked test DLLs lie there.) Where that
// fails (its DllMain or an import fails), it is loaded once more with DONT_RESOLVE_DLL_REFERENCES
// as well: then neither its DllMain runs nor its imports load, and GetProcAddress still loads each
// forwarder's target module as usual, DllMain included, so that the forwarders are followed as the
// loader follows them.
#include "common/Utf8.h"
#include "enumeration/ExportTableReader.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD ChildTimeoutMs = 60000;
constexpr std::size_t ChildrenAtOnce = 6;

std::string Utf8(const std::wstring& text) {
    return orvane::ToUtf8(std::u16string(text.begin(), text.end()));
}

std::wstring Wide(const std::string& utf8) {
    const std::u16string text = orvane::FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

void Print(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
}

std::wstring ModulePath(HMODULE module) {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
    path.resize(length);
    return path;
}

int LoadOne(const std::wstring& dll) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    const orvane::ExportTable table =
        orvane::ReadExportTable(std::u16string(dll.begin(), dll.end()));
    std::vector<orvane::ExportEntry> forwarded;
    for (std::size_t i = 0; i < table.Size(); ++i)
        if (table.Entry(i).Forwarder)
            forwarded.push_back(table.Entry(i));
    if (forwarded.empty())
        return 0;

    HMODULE module = LoadLibraryExW(dll.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        module = LoadLibraryExW(dll.c_str(), nullptr,
                                LOAD_WITH_ALTERED_SEARCH_PATH | DONT_RESOLVE_DLL_REFERENCES);
    const DWORD loadError = module ? 0 : GetLastError();
    for (const orvane::ExportEntry& entry : forwarded) {
        const std::string key =
            entry.Name.empty() ? "#" + std::to_string(entry.Ordinal) : std::string(entry.Name);
        if (!module) {
            Print(key + "\tfail\t" + std::to_string(loadError) + "\n");
            continue;
        }
        SetLastError(0);
        const FARPROC address = entry.Name.empty()
                                    ? GetProcAddress(module, MAKEINTRESOURCEA(WORD(entry.Ordinal)))
                                    : GetProcAddress(module, key.c_str());
        if (!address) {
            Print(key + "\tfail\t" + std::to_string(GetLastError()) + "\n");
            continue;
        }
        HMODULE holder = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                    GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<LPCWSTR>(address), &holder)) {
            Print(key + "\tfail\tno module holds the address\n");
            continue;
        }
        char rva[32];
        std::snprintf(rva, sizeof rva, "%llX",
                      static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(address) -
                                                      reinterpret_cast<ULONG_PTR>(holder)));
        Print(key + "\tok\t" + Utf8(ModulePath(holder)) + "\t" + rva + "\n");
    }
    return 0;
}

struct Child {
    std::wstring Dll;
    std::wstring OutputPath;
    PROCESS_INFORMATION Process{};
    DWORD Started = 0;
};

bool Start(const std::wstring& self, const std::wstring& dll, std::size_t index, Child& child) {
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    child.Dll = dll;
    child.OutputPath = std::wstring(folder) + L"orvane-loader-" +
                       std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(index) +
                       L".txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileW(child.OutputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    HANDLE nothing =
        CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = output;
    startup.hStdError = nothing;
    std::wstring command = L"\"" + self + L"\" --one \"" + dll + L"\"";
    const bool started = CreateProcessW(self.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &child.Process);
    CloseHandle(output);
    CloseHandle(nothing);
    child.Started = GetTickCount();
    return started;
}

int LoadAll(const std::wstring& listPath, const std::wstring& outPath) {
    std::ifstream list(listPath.c_str());
    std::vector<std::wstring> dlls;
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            dlls.push_back(Wide(line));
    std::ofstream out(outPath.c_str(), std::ios::binary | std::ios::trunc);
    const std::wstring self = ModulePath(nullptr);

    std::vector<Child> running;
    std::size_t next = 0;
    while (next < dlls.size() || !running.empty()) {
        while (next < dlls.size() && running.size() < ChildrenAtOnce) {
            Child child;
            if (Start(self, dlls[next], next, child))
                running.push_back(child);
            else
                out << Utf8(dlls[next]) << "\t\tnot started\t" << GetLastError() << "\n";
            ++next;
        }
        std::vector<HANDLE> handles;
        for (const Child& child : running)
            handles.push_back(child.Process.hProcess);
        WaitForMultipleObjects(DWORD(handles.size()), handles.data(), FALSE, 1000);
        for (std::size_t i = 0; i < running.size();) {
            Child& child = running[i];
            const bool done = WaitForSingleObject(child.Process.hProcess, 0) == WAIT_OBJECT_0;
            const bool late = GetTickCount() - child.Started > ChildTimeoutMs;
            if (!done && !late) {
                ++i;
                continue;
            }
            if (!done) {
                TerminateProcess(child.Process.hProcess, 1);
                WaitForSingleObject(child.Process.hProcess, INFINITE);
            }
            DWORD status = 0;
            GetExitCodeProcess(child.Process.hProcess, &status);
            CloseHandle(child.Process.hProcess);
            CloseHandle(child.Process.hThread);
            // Every line of the child's, with the DLL in front.
            std::ifstream lines(child.OutputPath.c_str(), std::ios::binary);
            for (std::string line; std::getline(lines, line);)
                out << Utf8(child.Dll) << "\t" << line << "\n";
            lines.close();
            DeleteFileW(child.OutputPath.c_str());
            if (!done || status != 0)
                out << Utf8(child.Dll) << "\t\t" << (done ? "ended" : "timed out") << "\t" << status
                    << "\n";
            running.erase(running.begin() + std::ptrdiff_t(i));
        }
    }
    return out ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--one")
        return LoadOne(argv[2]);
    if (argc == 3)
        return LoadAll(argv[1], argv[2]);
    std::fprintf(stderr, "usage: orvane_loader_oracle LIST OUT | --one DLL\n");
    return 2;
}
