#include "win32/CommandLine.h"

#include "win32/WideText.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace orvane::win32 {

std::optional<Text> PathArgument() {
    int count = 0;
    // Splits by the rules that programs' own start-up code follows: quotes and backslashes.
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return std::nullopt;
    std::optional<Text> path;
    if (count > 1)
        path = FromWide(arguments[1], std::wcslen(arguments[1]));
    LocalFree(arguments);
    return path;
}

} // namespace orvane::win32
