// A function that a DLL exports, found by name at run time (Windows only): for functions that
// not every supported Windows has, so that the program still loads without them.
#pragma once

#include <windows.h>

namespace orvane {

// module's export name as the function pointer type Function, which the caller knows it to
// have; null when module is null or exports no such name.
template <typename Function> Function ProcAddress(HMODULE module, const char* name) {
    if (module == nullptr)
        return nullptr;
    // GetProcAddress hands back a generic function pointer; the cast through void (*)(), which
    // every function pointer converts from without a warning, says that the signature is known.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace orvane
