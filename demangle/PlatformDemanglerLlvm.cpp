// LLVM's Demangle library, linked statically from Debian's llvm-dev: the program depends on no
// LLVM shared library.
#include "demangle/PlatformDemangler.h"

#include "common/RaisedError.h"
#include "demangle/DemangleErrors.h"

#include <llvm/Demangle/Demangle.h>

#include <cstdlib>
#include <memory>

namespace orvane {
namespace {

struct FreeDemangled {
    void operator()(char* text) const { std::free(text); }
};

// The demanglers return malloc'ed text, or null with a status.
std::optional<std::string> Take(char* demangled, int status) {
    const std::unique_ptr<char, FreeDemangled> owned(demangled);
    if (status == llvm::demangle_memory_alloc_failure)
        throw RaisedError(DemanglerOutOfMemory, DemanglerErrorSource,
                          u"Out of memory: LLVM's demangler could not demangle a name.");
    if (status != llvm::demangle_success || !owned)
        return std::nullopt;
    return std::string(owned.get());
}

} // namespace

std::optional<std::string> DemangleMicrosoftName(const std::string& name) {
    int status = llvm::demangle_unknown_error;
    char* demangled = llvm::microsoftDemangle(name.c_str(), nullptr, nullptr, nullptr, &status);
    return Take(demangled, status);
}

std::optional<std::string> DemangleItaniumName(const std::string& name) {
    int status = llvm::demangle_unknown_error;
    char* demangled = llvm::itaniumDemangle(name.c_str(), nullptr, nullptr, &status);
    return Take(demangled, status);
}

} // namespace orvane
