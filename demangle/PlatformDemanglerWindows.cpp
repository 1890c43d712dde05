// Windows's own demanglers: UnDecorateSymbolName from dbghelp.dll for MSVC's names, and
// abi::__cxa_demangle from the C++ runtime (mingw's libstdc++, linked statically) for the
// Itanium ABI's.
//
// dbghelp.dll ships with every Windows, but the program does not import it: it is loaded the
// first time a name needs it, by its full path in the system folder (so no dbghelp.dll in the
// program's or the current folder is taken instead), and only then can its absence be reported.
#include "demangle/PlatformDemangler.h"

#include "common/ProcAddress.h"
#include "common/RaisedError.h"
#include "common/SystemMessage.h"
#include "demangle/Demangle.h"
#include "demangle/DemangleErrors.h"

#include <windows.h>

#include <dbghelp.h>

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace orvane {
namespace {

// UnDecorateSymbolName's narrow form, whatever UNICODE says.
using UnDecorateFunction = DWORD(WINAPI*)(PCSTR name, PSTR undecorated, DWORD length, DWORD flags);

// dbghelp.dll, loaded once and kept for the life of the process. Its functions are not safe to
// call from two threads at once, so every call holds Lock.
class DbgHelp {
public:
    static DbgHelp& Instance() {
        static DbgHelp instance;
        return instance;
    }

    UnDecorateFunction UnDecorate() const {
        if (!Function)
            throw RaisedError(ErrorNumber, DemanglerErrorSource, ErrorText);
        return Function;
    }

    std::mutex Lock;

private:
    DbgHelp() {
        wchar_t folder[MAX_PATH + 1];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH + 1);
        if (length == 0 || length > MAX_PATH) {
            Fail(DemanglerLibraryNotLoaded,
                 u"The system folder, which holds dbghelp.dll, could not be found: " +
                     SystemMessage(GetLastError()) + u".");
            return;
        }
        std::wstring path(folder, length);
        path += L"\\dbghelp.dll";
        const Text shownPath(reinterpret_cast<const char16_t*>(path.c_str()), path.size());

        HMODULE module = LoadLibraryW(path.c_str());
        if (!module) {
            Fail(DemanglerLibraryNotLoaded,
                 u"MSVC's names cannot be demangled: " + shownPath + u" could not be loaded (" +
                     SystemMessage(GetLastError()) +
                     u"). It is part of Windows; repairing the installation restores it.");
            return;
        }
        const auto function = ProcAddress<UnDecorateFunction>(module, "UnDecorateSymbolName");
        if (!function) {
            Fail(DemanglerEntryPointMissing,
                 u"MSVC's names cannot be demangled: " + shownPath +
                     u" has no UnDecorateSymbolName. It is part of Windows; repairing the "
                     u"installation restores it.");
            return;
        }
        Function = function;
    }

    void Fail(std::int32_t number, Text text) {
        ErrorNumber = number;
        ErrorText = std::move(text);
    }

    UnDecorateFunction Function = nullptr;
    std::int32_t ErrorNumber = 0;
    Text ErrorText;
};

struct FreeDemangled {
    void operator()(char* text) const { std::free(text); }
};

// Names that Wine's dbghelp (the undname of its msvcrt) cannot take, none of which MSVC writes:
//
// - an operator's code "_R" followed by anything but the digits 0 to 4 (the RTTI names ??_R0 to
//   ??_R4) stops the whole process with a failed assertion. An operator's code follows "??", or
//   "??$?" for an operator template; "?_Raise@..." is a function named _Raise.
// - an array's count of dimensions ('Y' and a number, after a pointer's or reference's
//   qualifier A to D or Q to T) is taken as it is, and one round runs for each, every round
//   longer than the one before: a count of 65,536 takes seconds, a larger one minutes, a
//   negative one stops the process. No name of MaxDemangledNameLength bytes holds more
//   dimensions than that. (A 'Y' after anything else starts no array, such as the "YA" of a
//   function outside any class.)
bool StopsWinesDbgHelp(const std::string& name) {
    for (std::size_t at = name.find("?_R"); at != std::string::npos;
         at = name.find("?_R", at + 1)) {
        const bool operatorCode =
            at >= 1 &&
            (name[at - 1] == '?' || (at >= 2 && name[at - 1] == '$' && name[at - 2] == '?'));
        const char code = at + 3 < name.size() ? name[at + 3] : '\0';
        if (operatorCode && (code < '0' || code > '4'))
            return true;
    }
    for (std::size_t at = name.find('Y', 1); at != std::string::npos; at = name.find('Y', at + 1)) {
        const char qualifier = name[at - 1];
        if (!((qualifier >= 'A' && qualifier <= 'D') || (qualifier >= 'Q' && qualifier <= 'T')))
            continue;
        // MSVC's numbers: a digit for 1 to 10, or hexadecimal digits A to P ended by '@'; '?'
        // in front makes them negative.
        std::size_t end = at + 1;
        if (end < name.size() && name[end] == '?')
            return true;
        std::uint64_t count = 0;
        for (; end < name.size() && name[end] >= 'A' && name[end] <= 'P'; ++end) {
            if (count <= MaxDemangledNameLength)
                count = count * 16 + static_cast<std::uint64_t>(name[end] - 'A');
        }
        if (end < name.size() && name[end] == '@' && count > MaxDemangledNameLength)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> DemangleMicrosoftName(const std::string& name) {
    if (StopsWinesDbgHelp(name))
        return std::nullopt;
    DbgHelp& dbgHelp = DbgHelp::Instance();
    const UnDecorateFunction unDecorate = dbgHelp.UnDecorate();

    // The answer is cut at the buffer's end; a buffer that came back full is tried again larger.
    // ExpansionIsBounded keeps the answer to a few million characters.
    for (DWORD size = 4096; size <= (DWORD{1} << 26); size *= 8) {
        std::string buffer(size, '\0');
        DWORD length = 0;
        {
            const std::lock_guard<std::mutex> hold(dbgHelp.Lock);
            length = unDecorate(name.c_str(), buffer.data(), size, UNDNAME_COMPLETE);
        }
        if (length == 0)
            return std::nullopt;
        if (length < size - 1) {
            buffer.resize(length);
            return buffer;
        }
    }
    return std::nullopt;
}

std::optional<std::string> DemangleItaniumName(const std::string& name) {
    int status = 0;
    const std::unique_ptr<char, FreeDemangled> demangled(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status));
    if (status == -1)
        throw RaisedError(DemanglerOutOfMemory, DemanglerErrorSource,
                          u"Out of memory: the C++ runtime could not demangle a name.");
    if (status != 0 || !demangled)
        return std::nullopt;
    return std::string(demangled.get());
}

} // namespace orvane
